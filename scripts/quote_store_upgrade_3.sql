-- Brings a shop's quote store at version 2 to version 3 (the log the
-- counters' search index reads, so that the history searches as fast with
-- 50 000 quotes as with fifty). Run it once as the server's administrator
-- inside the store's database, while no counter is saving; counters of the
-- older program then refuse the store instead of leaving the log behind.
-- A store at version 1 takes scripts/quote_store_upgrade_2.sql first.
--
--   USE quotexa_quotes;
--   SOURCE scripts/quote_store_upgrade_3.sql;
ALTER TABLE quote
  ADD COLUMN search_generation BIGINT NOT NULL DEFAULT 0 AFTER phone_digits,
  ADD KEY written (search_generation);
CREATE TABLE search_generation (
  generation BIGINT NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
INSERT INTO search_generation (generation) VALUES (0);
CREATE TABLE quote_deleted (
  generation BIGINT NOT NULL PRIMARY KEY,
  quote_id BIGINT NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
-- The account the counters use reads and writes the new tables through its
-- grant on the whole database.
UPDATE quote_store_version SET version = 3 WHERE version = 2;
