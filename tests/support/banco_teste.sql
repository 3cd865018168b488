-- Rows of the test database of its own, loaded after the schema.
--
-- The lead fixtures put their leads in campaign 1, the campaign of the
-- campanha_demo schema as in the demo. Registering it here means a test that
-- creates a campaign of its own is never given id 1 on a fresh database: its
-- dialer would otherwise see the fixtures' leads as its campaign's.
INSERT IGNORE INTO dominiox.CAMPANHA (id_Campanha, camp_Desc) VALUES (1, 'CAMPANHA DOS LEADS DE TESTE');
