-- Re-record requests and audit scripts of the demo campaign.
--
-- A supervisor asks an operator to work a finished lead again (Regrava); the
-- request stays pending until the operator's next tabulation of the lead
-- concludes it, or until it is cancelled. A lead has at most one pending
-- request: the generated column below holds the lead only while the request
-- is pending, and its unique key lets a new request update the pending one.
--
-- An audit script is the text read to the customer during an on-screen audit;
-- each skill names the script of its leads.

CREATE TABLE IF NOT EXISTS campanha_demo.Regrava (
  id_Regrava BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_Planilha BIGINT NOT NULL,
  id_Usuario_Lancamento INT NOT NULL,
  reg_DataLancamento DATETIME NOT NULL,
  reg_Observacoes TEXT NULL,
  id_Usuario_Regrava INT NOT NULL,
  reg_DataRegrava DATETIME NULL,
  id_HistoricoTab_Regrava BIGINT NULL,
  reg_Cancelada CHAR(1) NOT NULL DEFAULT 'N',
  reg_PlanilhaPendente BIGINT AS (IF(id_HistoricoTab_Regrava IS NULL AND reg_Cancelada = 'N', id_Planilha, NULL))
    PERSISTENT,
  KEY ix_Regrava_Planilha (id_Planilha, reg_DataLancamento),
  KEY ix_Regrava_Lancamento (reg_DataLancamento),
  UNIQUE KEY ux_Regrava_Pendente (reg_PlanilhaPendente),
  CONSTRAINT fk_Regrava_Planilha FOREIGN KEY (id_Planilha) REFERENCES campanha_demo.Planilha (id_Planilha),
  CONSTRAINT fk_Regrava_HistoricoTab FOREIGN KEY (id_HistoricoTab_Regrava)
    REFERENCES campanha_demo.HistoricoTab (id_HistoricoTab)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS campanha_demo.ScriptAuditoria (
  id_ScriptAuditoria INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  scr_Desc VARCHAR(100) NOT NULL,
  scr_Script LONGTEXT NULL,
  id_Ativo INT NOT NULL DEFAULT 1,
  CONSTRAINT fk_ScriptAuditoria_Ativo FOREIGN KEY (id_Ativo) REFERENCES universal.ATIVO (id_Ativo)
) ENGINE=InnoDB;

ALTER TABLE campanha_demo.Skill ADD COLUMN IF NOT EXISTS id_ScriptAuditoria INT NULL;

ALTER TABLE campanha_demo.Skill ADD CONSTRAINT fk_Skill_ScriptAuditoria FOREIGN KEY IF NOT EXISTS (id_ScriptAuditoria)
  REFERENCES campanha_demo.ScriptAuditoria (id_ScriptAuditoria);

-- Every audited history row points at its audit.
DELIMITER //
CREATE OR REPLACE TRIGGER campanha_demo.trg_Auditoria_ai AFTER INSERT ON campanha_demo.Auditoria
FOR EACH ROW
BEGIN
  UPDATE campanha_demo.HistoricoTab
     SET id_Auditoria = NEW.id_Auditoria
   WHERE id_HistoricoTab = NEW.id_HistoricoTab_Lancamento;
END //
DELIMITER ;
