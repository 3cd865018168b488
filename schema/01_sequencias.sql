-- Sequences. The program draws numbers with CALL dominiox.nextval('SCHEMA.NAME'),
-- which answers one row with the column NextValue (NULL for a name it does not
-- know). Only names listed in SEQUENCIA_PERMITIDA are ever placed into the
-- statement, so the name cannot carry SQL. SEQUENCE objects are never rolled
-- back and hold no lock.
CREATE TABLE IF NOT EXISTS dominiox.SEQUENCIA_PERMITIDA (
  seq_Nome VARCHAR(128) NOT NULL PRIMARY KEY
) ENGINE=InnoDB;

CREATE SEQUENCE IF NOT EXISTS dominiox.SQ_RAMAL START WITH 1000 INCREMENT BY 1 NOCACHE;
CREATE SEQUENCE IF NOT EXISTS campanha_demo.SQ_ID_PLANILHA START WITH 1 INCREMENT BY 1 CACHE 100;

INSERT IGNORE INTO dominiox.SEQUENCIA_PERMITIDA (seq_Nome) VALUES
  ('DOMINIOX.SQ_RAMAL'),
  ('CAMPANHA_DEMO.SQ_ID_PLANILHA');

DELIMITER //
CREATE OR REPLACE PROCEDURE dominiox.nextval(IN p_Nome VARCHAR(128))
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_Nome VARCHAR(128) DEFAULT NULL;
  SET v_Nome = (SELECT seq_Nome FROM dominiox.SEQUENCIA_PERMITIDA
                 WHERE seq_Nome = UPPER(TRIM(p_Nome)) LIMIT 1);
  IF v_Nome IS NULL THEN
    SELECT CAST(NULL AS SIGNED) AS NextValue;
  ELSE
    SET @brisvane_nextval_sql = CONCAT('SELECT NEXTVAL(', v_Nome, ') AS NextValue');
    PREPARE brisvane_nextval FROM @brisvane_nextval_sql;
    EXECUTE brisvane_nextval;
    DEALLOCATE PREPARE brisvane_nextval;
  END IF;
END //

-- A batch of p_Qtde numbers (1 to 100000) in one call: one row each, column
-- NextValue, in the order drawn; no row for a name it does not know. Bulk
-- writers (the lead import) draw their keys this way.
CREATE OR REPLACE PROCEDURE dominiox.nextvals(IN p_Nome VARCHAR(128), IN p_Qtde INT)
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_Nome VARCHAR(128) DEFAULT NULL;
  SET v_Nome = (SELECT seq_Nome FROM dominiox.SEQUENCIA_PERMITIDA
                 WHERE seq_Nome = UPPER(TRIM(p_Nome)) LIMIT 1);
  IF v_Nome IS NULL OR p_Qtde IS NULL OR p_Qtde < 1 OR p_Qtde > 100000 THEN
    SELECT CAST(NULL AS SIGNED) AS NextValue FROM DUAL WHERE 1 = 0;
  ELSE
    SET @brisvane_nextvals_sql = CONCAT('SELECT NEXTVAL(', v_Nome, ') AS NextValue FROM dominiox.seq_1_to_',
                                        p_Qtde, ' ORDER BY seq');
    PREPARE brisvane_nextvals FROM @brisvane_nextvals_sql;
    EXECUTE brisvane_nextvals;
    DEALLOCATE PREPARE brisvane_nextvals;
  END IF;
END //
DELIMITER ;
