-- Brings a shop's quote store made by scripts/quote_store_schema.sql at
-- version 1 to version 2 (the customer's sheet's terms kept with each
-- quote). Run it once as the server's administrator inside the store's
-- database, while no counter is saving; counters of the older program then
-- refuse the store instead of misreading it.
--
--   USE quotexa_quotes;
--   SOURCE scripts/quote_store_upgrade_2.sql;
ALTER TABLE quote
  ADD COLUMN tax_basis_points INT NOT NULL DEFAULT 0 AFTER retail_capitals,
  ADD COLUMN rounding ENUM('none', 'ten', 'hundred', 'nine') NOT NULL DEFAULT 'none'
    AFTER tax_basis_points;
UPDATE quote_store_version SET version = 2 WHERE version = 1;
