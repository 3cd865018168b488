-- Leads of the demo campaign: lots and skills, the tabulation catalogue, the
-- lead with its customer data, address and phones, its history (whose newest
-- row the lead points to, kept by the triggers below), the dialer schedule,
-- audits, working locks and block periods.
--
-- Users (dominiox.USUARIO) are referenced by id only: the lead tables carry
-- no foreign key to them, so that the dialer and the import may write system
-- users' ids.

CREATE TABLE IF NOT EXISTS campanha_demo.Skill (
  id_Skill INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  skl_Desc VARCHAR(100) NOT NULL,
  id_ScriptAuditoria INT NULL
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS campanha_demo.Lote (
  id_Lote INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_Skill INT NOT NULL,
  lot_Data DATETIME NOT NULL,
  lot_Desc VARCHAR(200) NOT NULL,
  lot_Inicio DATETIME NOT NULL,
  lot_Fim DATETIME NOT NULL,
  id_Ativo INT NOT NULL DEFAULT 1,
  lot_Producao CHAR(1) NOT NULL DEFAULT 'S',
  lot_ConsultaListaRestritiva CHAR(1) NOT NULL DEFAULT 'N',
  lot_WSRef VARCHAR(100) NULL,
  lot_Prioridade INT NOT NULL DEFAULT 0,
  KEY ix_Lote_Skill (id_Skill),
  CONSTRAINT fk_Lote_Skill FOREIGN KEY (id_Skill) REFERENCES campanha_demo.Skill (id_Skill)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS campanha_demo.Categoria (
  id_Categoria INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cat_Desc VARCHAR(100) NOT NULL,
  cat_Ordem INT NOT NULL DEFAULT 0,
  id_TipoCategoria INT NOT NULL,
  id_TipoAuditoria INT NULL,
  id_StatusSucesso INT NULL,
  cat_Contatado CHAR(1) NOT NULL DEFAULT 'N',
  cat_Contatado_Efetivo CHAR(1) NOT NULL DEFAULT 'N',
  cat_Sistema CHAR(1) NOT NULL DEFAULT 'N',
  KEY ix_Categoria_Tipo (id_TipoCategoria),
  CONSTRAINT fk_Categoria_Tipo FOREIGN KEY (id_TipoCategoria) REFERENCES universal.TipoCategoria (id_TipoCategoria)
) ENGINE=InnoDB;
INSERT IGNORE INTO campanha_demo.Categoria (id_Categoria, cat_Desc, cat_Ordem, id_TipoCategoria, cat_Sistema) VALUES
  (1, 'NÃO TABULADO', 0, 1, 'S'), (2, 'FINALIZADO IMPORTAÇÃO', 0, 10, 'S'), (3, 'FINALIZADO DISCADOR', 0, 10, 'S');

CREATE TABLE IF NOT EXISTS campanha_demo.Tabulacao (
  id_Tabulacao INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_Categoria INT NOT NULL,
  tab_Sigla VARCHAR(20) NOT NULL,
  tab_Desc VARCHAR(100) NOT NULL,
  tab_Visivel_Importado CHAR(1) NOT NULL DEFAULT 'N',
  tab_Visivel_Receptivo CHAR(1) NOT NULL DEFAULT 'N',
  tab_Visivel_ReceptivoPesq CHAR(1) NOT NULL DEFAULT 'N',
  tab_Visivel_Regrava CHAR(1) NOT NULL DEFAULT 'N',
  id_TipoAgenda INT NULL,
  id_Ativo INT NOT NULL DEFAULT 1,
  tab_Sistema CHAR(1) NOT NULL DEFAULT 'N',
  KEY ix_Tabulacao_Categoria (id_Categoria),
  CONSTRAINT fk_Tabulacao_Categoria FOREIGN KEY (id_Categoria) REFERENCES campanha_demo.Categoria (id_Categoria)
) ENGINE=InnoDB;
INSERT IGNORE INTO campanha_demo.Tabulacao (id_Tabulacao, id_Categoria, tab_Sigla, tab_Desc, tab_Sistema) VALUES
  (1, 1, 'NT', 'NÃO TABULADO', 'S'),
  (2, 1, 'TPC', 'TEMPO PÓS-CHAMADA EXCEDIDO', 'S'),
  (3, 2, 'DUP', 'DUPLICIDADE ARQUIVO', 'S'),
  (4, 2, 'RDC', 'REGRA DESCANSO CPF', 'S'),
  (5, 2, 'RDT', 'REGRA DESCANSO TELEFONE', 'S'),
  (8, 3, 'PRC', 'BLOQUEADO PROCON', 'S'),
  (9, 3, 'BLK', 'BLOQUEADO BLACK-LIST', 'S'),
  (10, 3, 'EXT', 'EXCESSO DE TENTATIVAS', 'S'),
  (18, 3, 'STD', 'SEM TELEFONE PARA DISCAR', 'S'),
  (19, 2, 'OLT', 'OUTRO LEAD ABERTO - TELEFONE', 'S'),
  (20, 2, 'OLC', 'OUTRO LEAD ABERTO - CPF', 'S'),
  (22, 3, 'DSC', 'LEAD DESCONTINUADO', 'S');

CREATE TABLE IF NOT EXISTS campanha_demo.StatusAtendimento (
  id_StatusAtendimento INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  sta_Desc VARCHAR(100) NOT NULL,
  id_TipoStatusAtendimento INT NOT NULL,
  sta_PriorizarTelefone CHAR(1) NOT NULL DEFAULT 'N',
  sta_ReiniciarTentativas CHAR(1) NOT NULL DEFAULT 'N',
  sta_Ordem INT NOT NULL DEFAULT 0,
  id_Ativo INT NOT NULL DEFAULT 1,
  sta_Sistema CHAR(1) NOT NULL DEFAULT 'N',
  CONSTRAINT fk_StatusAtendimento_Tipo FOREIGN KEY (id_TipoStatusAtendimento)
    REFERENCES universal.TipoStatusAtendimento (id_TipoStatusAtendimento)
) ENGINE=InnoDB;
INSERT IGNORE INTO campanha_demo.StatusAtendimento (id_StatusAtendimento, sta_Desc, id_TipoStatusAtendimento, sta_Sistema)
VALUES (1, 'NÃO INFORMADO', 999999, 'S');

-- --- the lead -------------------------------------------------------------------

CREATE TABLE IF NOT EXISTS campanha_demo.Planilha (
  id_Planilha BIGINT NOT NULL PRIMARY KEY,
  id_Campanha INT NOT NULL,
  id_Lote INT NOT NULL,
  id_Arquivo INT NULL,
  id_OrigemPlanilha INT NOT NULL,
  id_SituacaoPlanilha INT NOT NULL,
  id_Usuario_SituacaoPlanilha INT NOT NULL,
  plan_DataSituacaoPlanilha DATETIME NOT NULL,
  plan_DataImportacao DATETIME NOT NULL,
  plan_DataInicioDiscar DATETIME NULL,
  plan_DataLimite DATETIME NULL,
  plan_PrioridadeASC INT NOT NULL DEFAULT 0,
  plan_PrioridadeDESC INT NOT NULL DEFAULT 0,
  plan_QtdeRetorno INT NOT NULL DEFAULT 0,
  id_HistoricoTab BIGINT NULL,
  plan_TrabalhadoOper CHAR(1) NOT NULL DEFAULT 'N',
  plan_TrabalhadoDisc CHAR(1) NOT NULL DEFAULT 'N',
  KEY ix_Planilha_Lote (id_Lote),
  KEY ix_Planilha_Arquivo (id_Arquivo),
  KEY ix_Planilha_Situacao (id_SituacaoPlanilha, plan_DataSituacaoPlanilha),
  KEY ix_Planilha_Importacao (plan_DataImportacao),
  KEY ix_Planilha_HistoricoTab (id_HistoricoTab),
  CONSTRAINT fk_Planilha_Lote FOREIGN KEY (id_Lote) REFERENCES campanha_demo.Lote (id_Lote),
  CONSTRAINT fk_Planilha_Origem FOREIGN KEY (id_OrigemPlanilha) REFERENCES universal.OrigemPlanilha (id_OrigemPlanilha),
  CONSTRAINT fk_Planilha_Situacao FOREIGN KEY (id_SituacaoPlanilha)
    REFERENCES universal.SituacaoPlanilha (id_SituacaoPlanilha)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS campanha_demo.CRMPlanilha (
  id_Planilha BIGINT NOT NULL PRIMARY KEY,
  crm_Codigo VARCHAR(60) NULL,
  crm_Nome VARCHAR(200) NULL,
  crm_CpfCnpj VARCHAR(20) NULL,
  crm_DataNascimento DATETIME NULL,
  crm_Email VARCHAR(200) NULL,
  id_Sexo INT NOT NULL DEFAULT 999999,
  crm_CodLeadFornecedor VARCHAR(60) NULL,
  crm_Fornecedor VARCHAR(100) NULL,
  crm_CodLeadOrigem VARCHAR(60) NULL,
  crm_Origem VARCHAR(100) NULL,
  crm_URL VARCHAR(500) NULL,
  crm_Obs TEXT NULL,
  crm_Detalhes TEXT NULL,
  crm_Info0 VARCHAR(500) NULL, crm_Info1 VARCHAR(500) NULL, crm_Info2 VARCHAR(500) NULL,
  crm_Info3 VARCHAR(500) NULL, crm_Info4 VARCHAR(500) NULL, crm_Info5 VARCHAR(500) NULL,
  crm_Info6 VARCHAR(500) NULL, crm_Info7 VARCHAR(500) NULL, crm_Info8 VARCHAR(500) NULL,
  crm_Info9 VARCHAR(500) NULL,
  crm_Valor0 DECIMAL(15,2) NULL, crm_Valor1 DECIMAL(15,2) NULL,
  crm_Valor3 DECIMAL(15,2) NULL, crm_Valor4 DECIMAL(15,2) NULL,
  crm_Data0 DATETIME NULL, crm_Data1 DATETIME NULL, crm_Data2 DATETIME NULL,
  crm_Data3 DATETIME NULL, crm_Data4 DATETIME NULL,
  id_CRMListaGen1 INT NULL,
  KEY ix_CRMPlanilha_CpfCnpj (crm_CpfCnpj),
  KEY ix_CRMPlanilha_Codigo (crm_Codigo),
  KEY ix_CRMPlanilha_Nome (crm_Nome),
  CONSTRAINT fk_CRMPlanilha_Planilha FOREIGN KEY (id_Planilha) REFERENCES campanha_demo.Planilha (id_Planilha)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS campanha_demo.CRMEndereco (
  id_Planilha BIGINT NOT NULL PRIMARY KEY,
  end_Logradouro VARCHAR(200) NULL,
  end_Numero VARCHAR(20) NULL,
  end_Complemento VARCHAR(100) NULL,
  end_Bairro VARCHAR(100) NULL,
  end_Cidade VARCHAR(100) NULL,
  end_UF CHAR(2) NULL,
  end_CEP VARCHAR(10) NULL,
  CONSTRAINT fk_CRMEndereco_Planilha FOREIGN KEY (id_Planilha) REFERENCES campanha_demo.Planilha (id_Planilha)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS campanha_demo.R_TelefonePlanilha (
  id_TelefonePlanilha BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_Planilha BIGINT NOT NULL,
  id_Telefone BIGINT NOT NULL,
  id_StatusTelefone INT NOT NULL DEFAULT 1,
  ptel_Novo CHAR(1) NOT NULL DEFAULT 'N',
  ptel_Prioridade CHAR(1) NOT NULL DEFAULT 'N',
  ptel_Sequencia INT NOT NULL DEFAULT 0,
  ptel_PosicaoDiscar INT NOT NULL DEFAULT 0,
  id_StatusAtendimento INT NOT NULL DEFAULT 1,
  -- Each key also holds the other side of the link and the phone's status:
  -- the dialer's list of available phones and the counts of the dialling
  -- filters walk a campaign's phones from either side without reading the
  -- rows.
  KEY ix_TelefonePlanilha_Planilha (id_Planilha, ptel_Sequencia, id_Telefone, id_StatusTelefone),
  KEY ix_TelefonePlanilha_Telefone (id_Telefone, id_StatusTelefone, id_Planilha),
  CONSTRAINT fk_TelefonePlanilha_Planilha FOREIGN KEY (id_Planilha) REFERENCES campanha_demo.Planilha (id_Planilha),
  CONSTRAINT fk_TelefonePlanilha_Telefone FOREIGN KEY (id_Telefone) REFERENCES dominiox.Telefone (id_Telefone),
  CONSTRAINT fk_TelefonePlanilha_Status FOREIGN KEY (id_StatusTelefone)
    REFERENCES universal.StatusTelefone (id_StatusTelefone),
  CONSTRAINT fk_TelefonePlanilha_StatusAtendimento FOREIGN KEY (id_StatusAtendimento)
    REFERENCES campanha_demo.StatusAtendimento (id_StatusAtendimento)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS campanha_demo.Qtde_TipoStatusAtendimento (
  id_TelefonePlanilha BIGINT NOT NULL,
  id_TipoStatusAtendimento INT NOT NULL,
  Qtde INT NOT NULL DEFAULT 0,
  PRIMARY KEY (id_TelefonePlanilha, id_TipoStatusAtendimento),
  CONSTRAINT fk_QtdeTipoStatusAtendimento_Telefone FOREIGN KEY (id_TelefonePlanilha)
    REFERENCES campanha_demo.R_TelefonePlanilha (id_TelefonePlanilha)
) ENGINE=InnoDB;

-- Attempts of the dialer per lead phone and call result (written by the dialer).
CREATE TABLE IF NOT EXISTS campanha_demo.Qtde_StatusLigacaoPreditivo (
  id_TelefonePlanilha BIGINT NOT NULL,
  id_StatusLigacao INT NOT NULL,
  Qtde INT NOT NULL DEFAULT 0,
  PRIMARY KEY (id_TelefonePlanilha, id_StatusLigacao)
) ENGINE=InnoDB;

-- The dialer's attempt count of a lead; deleting its rows restarts it.
CREATE TABLE IF NOT EXISTS campanha_demo.TENTATIVAPREDITIVO (
  id_Planilha BIGINT NOT NULL PRIMARY KEY,
  ten_Qtde INT NOT NULL DEFAULT 0,
  ten_DataUltima DATETIME NULL
) ENGINE=InnoDB;

-- --- history -------------------------------------------------------------------

CREATE TABLE IF NOT EXISTS campanha_demo.HistoricoTab (
  id_HistoricoTab BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_Planilha BIGINT NOT NULL,
  id_OrigemTabulacao INT NOT NULL,
  his_DataEvento DATETIME NOT NULL,
  his_DataLancamento DATETIME NOT NULL,
  id_Usuario_Lancamento INT NOT NULL,
  id_Usuario INT NOT NULL,
  id_Tabulacao INT NOT NULL,
  id_TipoAgenda INT NOT NULL,
  his_DataAgendamento DATETIME NULL,
  id_TemperaturaLead INT NOT NULL DEFAULT 999999,
  id_StatusSucesso INT NULL,
  his_Historico TEXT NULL,
  id_Usuario_Supervisor INT NULL,
  his_TabInicial CHAR(1) NOT NULL DEFAULT 'N',
  id_Auditoria BIGINT NULL,
  id_HistoricoTab_Reabrir BIGINT NULL,
  id_Lote INT NULL,
  KEY ix_HistoricoTab_Planilha (id_Planilha, his_DataEvento),
  KEY ix_HistoricoTab_Usuario (id_Usuario, his_DataLancamento),
  KEY ix_HistoricoTab_Evento (his_DataEvento),
  CONSTRAINT fk_HistoricoTab_Planilha FOREIGN KEY (id_Planilha) REFERENCES campanha_demo.Planilha (id_Planilha),
  CONSTRAINT fk_HistoricoTab_Tabulacao FOREIGN KEY (id_Tabulacao) REFERENCES campanha_demo.Tabulacao (id_Tabulacao),
  CONSTRAINT fk_HistoricoTab_TipoAgenda FOREIGN KEY (id_TipoAgenda) REFERENCES universal.TipoAgenda (id_TipoAgenda),
  CONSTRAINT fk_HistoricoTab_Usuario FOREIGN KEY (id_Usuario) REFERENCES dominiox.USUARIO (id_Usuario),
  CONSTRAINT fk_HistoricoTab_UsuarioLancamento FOREIGN KEY (id_Usuario_Lancamento)
    REFERENCES dominiox.USUARIO (id_Usuario)
) ENGINE=InnoDB;

-- The lead's current row. Added here because the two tables refer to each other.
SET @fk_existe = (SELECT COUNT(*) FROM information_schema.TABLE_CONSTRAINTS
                   WHERE CONSTRAINT_SCHEMA = 'campanha_demo' AND CONSTRAINT_NAME = 'fk_Planilha_HistoricoTab');
SET @fk_sql = IF(@fk_existe = 0,
  'ALTER TABLE campanha_demo.Planilha ADD CONSTRAINT fk_Planilha_HistoricoTab FOREIGN KEY (id_HistoricoTab) REFERENCES campanha_demo.HistoricoTab (id_HistoricoTab)',
  'DO 0');
PREPARE fk_stmt FROM @fk_sql;
EXECUTE fk_stmt;
DEALLOCATE PREPARE fk_stmt;

DELIMITER //
-- A history row without a lot takes its lead's lot. A finishing row (category
-- kind 10 or above) remembers the row to return to when the lead is reopened:
-- the lead's current row when that one is open, else the row that one already
-- remembers, so a chain of finishing rows keeps the last open row.
CREATE OR REPLACE TRIGGER campanha_demo.trg_HistoricoTab_bi BEFORE INSERT ON campanha_demo.HistoricoTab
FOR EACH ROW
BEGIN
  IF NEW.id_Lote IS NULL THEN
    SET NEW.id_Lote = (SELECT P.id_Lote FROM campanha_demo.Planilha P WHERE P.id_Planilha = NEW.id_Planilha);
  END IF;
  IF NEW.id_HistoricoTab_Reabrir IS NULL AND EXISTS (
       SELECT 1 FROM campanha_demo.Tabulacao NTAB
        INNER JOIN campanha_demo.Categoria NCAT ON NCAT.id_Categoria = NTAB.id_Categoria
        WHERE NTAB.id_Tabulacao = NEW.id_Tabulacao AND NCAT.id_TipoCategoria >= 10) THEN
    SET NEW.id_HistoricoTab_Reabrir = (
      SELECT IF(CAT.id_TipoCategoria < 10, HT.id_HistoricoTab, HT.id_HistoricoTab_Reabrir)
        FROM campanha_demo.Planilha P
       INNER JOIN campanha_demo.HistoricoTab HT ON HT.id_HistoricoTab = P.id_HistoricoTab
       INNER JOIN campanha_demo.Tabulacao TAB ON TAB.id_Tabulacao = HT.id_Tabulacao
       INNER JOIN campanha_demo.Categoria CAT ON CAT.id_Categoria = TAB.id_Categoria
       WHERE P.id_Planilha = NEW.id_Planilha);
  END IF;
END //

-- Every lead points at its newest history row.
CREATE OR REPLACE TRIGGER campanha_demo.trg_HistoricoTab_ai AFTER INSERT ON campanha_demo.HistoricoTab
FOR EACH ROW
BEGIN
  UPDATE campanha_demo.Planilha
     SET id_HistoricoTab = NEW.id_HistoricoTab
   WHERE id_Planilha = NEW.id_Planilha
     AND (id_HistoricoTab IS NULL OR id_HistoricoTab < NEW.id_HistoricoTab);
END //
DELIMITER ;

CREATE TABLE IF NOT EXISTS campanha_demo.AgendaDiscador (
  id_Planilha BIGINT NOT NULL PRIMARY KEY,
  agd_Data DATETIME NOT NULL,
  id_StatusLigacao INT NULL,
  id_PerfilRenitenciaItem INT NULL,
  KEY ix_AgendaDiscador_Data (agd_Data),
  CONSTRAINT fk_AgendaDiscador_Planilha FOREIGN KEY (id_Planilha) REFERENCES campanha_demo.Planilha (id_Planilha)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS campanha_demo.Auditoria (
  id_Auditoria BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_Planilha BIGINT NOT NULL,
  id_HistoricoTab_Lancamento BIGINT NOT NULL,
  aud_DataLancamento DATETIME NOT NULL,
  id_TipoAuditoria INT NOT NULL,
  id_StatusAuditoria INT NOT NULL,
  id_Usuario_Auditor INT NULL,
  aud_DataAuditoria DATETIME NULL,
  id_Usuario_AntiFraude INT NULL,
  aud_DataAntiFraude DATETIME NULL,
  KEY ix_Auditoria_Planilha (id_Planilha),
  UNIQUE KEY ux_Auditoria_Historico (id_HistoricoTab_Lancamento),
  CONSTRAINT fk_Auditoria_Planilha FOREIGN KEY (id_Planilha) REFERENCES campanha_demo.Planilha (id_Planilha),
  CONSTRAINT fk_Auditoria_Historico FOREIGN KEY (id_HistoricoTab_Lancamento)
    REFERENCES campanha_demo.HistoricoTab (id_HistoricoTab)
) ENGINE=InnoDB;

-- --- locks and blocks ---------------------------------------------------------------

-- Who holds a lead right now: the dialer ('S') or an operator's worksheet ('N').
CREATE TABLE IF NOT EXISTS campanha_demo.LockPlan (
  id_LockPlan BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_Planilha BIGINT NOT NULL,
  lck_Data DATETIME NOT NULL,
  id_Usuario INT NULL,
  lck_Discador CHAR(1) NOT NULL DEFAULT 'N',
  id_GrupoUsuario INT NULL,
  id_TipoDiscagem INT NULL,
  id_DID INT NULL,
  id_Ligacao BIGINT NULL,
  KEY ix_LockPlan_Planilha (id_Planilha, lck_Data),
  KEY ix_LockPlan_Usuario (id_Usuario),
  KEY ix_LockPlan_Grupo (id_GrupoUsuario, lck_Discador),
  KEY ix_LockPlan_Discador (lck_Discador, id_DID),
  CONSTRAINT fk_LockPlan_Planilha FOREIGN KEY (id_Planilha) REFERENCES campanha_demo.Planilha (id_Planilha),
  CONSTRAINT fk_LockPlan_Usuario FOREIGN KEY (id_Usuario) REFERENCES dominiox.USUARIO (id_Usuario)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS campanha_demo.Log_BloqueioPlanilha (
  id_LogBloqueioPlanilha BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_Planilha BIGINT NOT NULL,
  log_DataBloqueio DATETIME NOT NULL,
  id_Usuario_Bloqueio INT NOT NULL,
  log_DataDesbloqueio DATETIME NULL,
  id_Usuario_Desbloqueio INT NULL,
  KEY ix_LogBloqueio_Planilha (id_Planilha, id_Usuario_Desbloqueio),
  KEY ix_LogBloqueio_Data (log_DataBloqueio),
  CONSTRAINT fk_LogBloqueio_Planilha FOREIGN KEY (id_Planilha) REFERENCES campanha_demo.Planilha (id_Planilha)
) ENGINE=InnoDB;
