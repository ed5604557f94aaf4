-- The schema of a shop's quote store on MariaDB: one database that every
-- counter of the shop saves its quotes into (QUOTEXA_QUOTE_STORE=
-- mariadb://account:password@host:port/database). Run it once as the
-- server's administrator inside the new database, then give the counters an
-- account of their own that may read and write it and nothing else:
--
--   CREATE DATABASE quotexa_quotes DEFAULT CHARACTER SET utf8mb4;
--   USE quotexa_quotes;
--   SOURCE scripts/quote_store_schema.sql;
--   CREATE USER 'quotexa_counter'@'%' IDENTIFIED BY '...';
--   GRANT SELECT, INSERT, UPDATE, DELETE ON quotexa_quotes.* TO 'quotexa_counter'@'%';
--
-- Never the catalogue's select-only account: it cannot save.
-- scripts/catalogue_server start --quote-store sets up the same for tests.

-- The version the program checks before its first call; a program finding
-- another refuses the store rather than misread it.
CREATE TABLE quote_store_version (
  version INT NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
INSERT INTO quote_store_version (version) VALUES (3);

-- Every number ever given out, kept when its quotes are deleted: the unique
-- keys make sure no two counters, and no two saves, get the same number.
CREATE TABLE quote_number (
  number VARCHAR(64) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL PRIMARY KEY,
  counter_id VARCHAR(16) CHARACTER SET ascii COLLATE ascii_bin NOT NULL,
  day CHAR(8) CHARACTER SET ascii COLLATE ascii_bin NOT NULL,
  sequence INT NOT NULL,
  UNIQUE KEY counter_day_sequence (counter_id, day, sequence)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The last sequence each counter took on each day. Saves of one counter id
-- (two windows, a copied set-up) take their numbers in turn by locking its
-- row; numbers that were imported may still stand in the way, and the unique
-- keys above turn such a save back to take the next one.
CREATE TABLE quote_sequence (
  counter_id VARCHAR(16) CHARACTER SET ascii COLLATE ascii_bin NOT NULL,
  day CHAR(8) CHARACTER SET ascii COLLATE ascii_bin NOT NULL,
  last_sequence INT NOT NULL,
  PRIMARY KEY (counter_id, day)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- One row per revision of a quote. The texts are as the window showed them.
-- search_text (number, customer, models; folded and in lower case) and
-- phone_digits are what the history searches as the counter types.
CREATE TABLE quote (
  id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  number VARCHAR(64) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL,
  revision INT NOT NULL,
  saved_at BIGINT NOT NULL,
  counter_id VARCHAR(16) CHARACTER SET ascii COLLATE ascii_bin NOT NULL,
  status ENUM('draft', 'issued') NOT NULL,
  valid_until CHAR(10) CHARACTER SET ascii NOT NULL,
  customer_name TEXT NOT NULL,
  phone TEXT NOT NULL,
  note TEXT NOT NULL,
  platform TEXT NOT NULL,
  channel_total TEXT NOT NULL,
  retail_total TEXT NOT NULL,
  channel_capitals TEXT NOT NULL,
  retail_capitals TEXT NOT NULL,
  -- The customer's sheet's terms: tax in hundredths of a per cent, and the
  -- rounding of the amount due.
  tax_basis_points INT NOT NULL DEFAULT 0,
  rounding ENUM('none', 'ten', 'hundred', 'nine') NOT NULL DEFAULT 'none',
  search_text TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL,
  phone_digits TEXT CHARACTER SET ascii COLLATE ascii_bin NOT NULL,
  -- The search generation its search_text and phone_digits were written at.
  search_generation BIGINT NOT NULL DEFAULT 0,
  UNIQUE KEY number_revision (number, revision),
  KEY newest (saved_at, id),
  KEY written (search_generation),
  CONSTRAINT quote_of_number FOREIGN KEY (number) REFERENCES quote_number (number)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The log each counter's search index reads what changed from, so that a
-- keystroke in the history searches memory instead of every stored quote:
-- every save of a quote's search keys and every deletion takes the next
-- generation here, holding the row until it commits, so generations follow
-- the order of commits.
CREATE TABLE search_generation (
  generation BIGINT NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
INSERT INTO search_generation (generation) VALUES (0);

-- The id of each deleted revision, under the generation of its deletion.
CREATE TABLE quote_deleted (
  generation BIGINT NOT NULL PRIMARY KEY,
  quote_id BIGINT NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The rows of a revision in grid order; category is the catalogue's code.
CREATE TABLE quote_row (
  quote_id BIGINT NOT NULL,
  position INT NOT NULL,
  category VARCHAR(32) NOT NULL,
  brand TEXT NOT NULL,
  model TEXT NOT NULL,
  channel_price TEXT NOT NULL,
  warranty TEXT NOT NULL,
  quantity TEXT NOT NULL,
  retail_price TEXT NOT NULL,
  PRIMARY KEY (quote_id, position),
  CONSTRAINT row_of_quote FOREIGN KEY (quote_id) REFERENCES quote (id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
