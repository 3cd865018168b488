-- Calls of the demo campaign: one row per dialling attempt or delivered call,
-- its SIP outcome and recordings, the derivations (an operator's handling of
-- a connected lead) and the link between calls and derivations. Durations
-- are computed by the database from the call's times.

CREATE TABLE IF NOT EXISTS campanha_demo.Ligacao (
  id_Ligacao BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_Ligacao_Principal BIGINT NULL,
  id_Planilha BIGINT NOT NULL,
  id_Telefone BIGINT NOT NULL,
  id_TelefonePlanilha BIGINT NOT NULL,
  lig_DataEnvio DATETIME NOT NULL,
  id_StatusLigacao INT NOT NULL,
  id_TipoDiscagem INT NOT NULL,
  id_TipoDiscagem_DID INT NULL,
  id_DID INT NULL,
  id_Rota INT NULL,
  id_Pabx INT NULL,
  id_GrupoUsuario INT NULL,
  id_TipoAgenda INT NULL,
  id_Usuario INT NULL,
  lig_HostEnvio VARCHAR(100) NULL,
  lig_IPEnvio VARCHAR(60) NULL,
  lig_OSUser VARCHAR(100) NULL,
  lig_DataAgendaDiscador DATETIME NULL,
  lig_TelefoneHorizontal CHAR(1) NOT NULL DEFAULT 'N',
  lig_Telefone VARCHAR(30) NULL,
  id_Ura_Reversa VARCHAR(30) NULL,
  id_Prestadora INT NULL,
  lig_CodPrestadora VARCHAR(30) NULL,
  lig_DataRingBack DATETIME NULL,
  lig_DataSinalizacao DATETIME NULL,
  lig_CallID VARCHAR(100) NULL,
  lig_DataFimLigacao DATETIME NULL,
  lig_BilheteInicio DATETIME NULL,
  lig_BilheteFim DATETIME NULL,
  lig_Usuario_Virtual CHAR(1) NOT NULL DEFAULT 'N',
  id_Usuario_Virtual INT NULL,
  lig_Calc_SegTempoDiscando INT AS (TIMESTAMPDIFF(SECOND, lig_DataEnvio, COALESCE(lig_DataRingBack, lig_DataSinalizacao))) VIRTUAL,
  lig_Calc_SegTempoChamando INT AS (TIMESTAMPDIFF(SECOND, lig_DataRingBack, lig_DataSinalizacao)) VIRTUAL,
  lig_Calc_SegTempoSinalizacao INT AS (TIMESTAMPDIFF(SECOND, lig_DataEnvio, lig_DataSinalizacao)) VIRTUAL,
  lig_Calc_SegTempoConectado INT AS (IF(id_StatusLigacao = 1, TIMESTAMPDIFF(SECOND, lig_DataSinalizacao, lig_DataFimLigacao), 0)) VIRTUAL,
  lig_Calc_TempoDiscando VARCHAR(12) AS (TIME_FORMAT(SEC_TO_TIME(TIMESTAMPDIFF(SECOND, lig_DataEnvio, COALESCE(lig_DataRingBack, lig_DataSinalizacao))), '%H:%i:%s')) VIRTUAL,
  lig_Calc_TempoChamando VARCHAR(12) AS (TIME_FORMAT(SEC_TO_TIME(TIMESTAMPDIFF(SECOND, lig_DataRingBack, lig_DataSinalizacao)), '%H:%i:%s')) VIRTUAL,
  lig_Calc_TempoSinalizacao VARCHAR(12) AS (TIME_FORMAT(SEC_TO_TIME(TIMESTAMPDIFF(SECOND, lig_DataEnvio, lig_DataSinalizacao)), '%H:%i:%s')) VIRTUAL,
  lig_Calc_TempoConectado VARCHAR(12) AS (TIME_FORMAT(SEC_TO_TIME(IF(id_StatusLigacao = 1, TIMESTAMPDIFF(SECOND, lig_DataSinalizacao, lig_DataFimLigacao), 0)), '%H:%i:%s')) VIRTUAL,
  KEY ix_Ligacao_Planilha (id_Planilha, lig_DataEnvio),
  KEY ix_Ligacao_TelefonePlanilha (id_TelefonePlanilha, lig_DataEnvio),
  KEY ix_Ligacao_Grupo (id_GrupoUsuario, lig_DataEnvio),
  KEY ix_Ligacao_Envio (lig_DataEnvio),
  KEY ix_Ligacao_Usuario (id_Usuario, lig_DataEnvio),
  KEY ix_Ligacao_Principal (id_Ligacao_Principal),
  CONSTRAINT fk_Ligacao_Planilha FOREIGN KEY (id_Planilha) REFERENCES campanha_demo.Planilha (id_Planilha),
  CONSTRAINT fk_Ligacao_TelefonePlanilha FOREIGN KEY (id_TelefonePlanilha)
    REFERENCES campanha_demo.R_TelefonePlanilha (id_TelefonePlanilha),
  CONSTRAINT fk_Ligacao_Status FOREIGN KEY (id_StatusLigacao) REFERENCES universal.StatusLigacao (id_StatusLigacao),
  CONSTRAINT fk_Ligacao_Prestadora FOREIGN KEY (id_Prestadora) REFERENCES dominiox.Prestadora (ID_PRESTADORA),
  CONSTRAINT fk_Ligacao_Usuario FOREIGN KEY (id_Usuario) REFERENCES dominiox.USUARIO (id_Usuario)
) ENGINE=InnoDB;

-- One row a finished call.
CREATE TABLE IF NOT EXISTS campanha_demo.LigacaoSipResponse (
  id_Ligacao BIGINT NOT NULL PRIMARY KEY,
  lig_SipResponse INT NULL,
  lig_SipDesc VARCHAR(200) NULL,
  lig_SipCause VARCHAR(30) NULL,
  lig_SipCauseDesc VARCHAR(200) NULL,
  CONSTRAINT fk_LigacaoSipResponse_Ligacao FOREIGN KEY (id_Ligacao) REFERENCES campanha_demo.Ligacao (id_Ligacao)
) ENGINE=InnoDB;

-- One row a call with a recording; the initial folder ends with "\".
CREATE TABLE IF NOT EXISTS campanha_demo.LigacaoGravacao (
  id_Ligacao BIGINT NOT NULL PRIMARY KEY,
  gra_PastaInicial VARCHAR(300) NULL,
  gra_PastaFixa VARCHAR(300) NULL,
  gra_Arquivo VARCHAR(300) NULL,
  gra_Pre_PastaInicial VARCHAR(300) NULL,
  gra_Pre_PastaFixa VARCHAR(300) NULL,
  gra_Pre_Arquivo VARCHAR(300) NULL,
  CONSTRAINT fk_LigacaoGravacao_Ligacao FOREIGN KEY (id_Ligacao) REFERENCES campanha_demo.Ligacao (id_Ligacao)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS campanha_demo.Derivacao (
  id_Derivacao BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  der_Data DATETIME NOT NULL,
  id_Planilha BIGINT NOT NULL,
  id_Usuario INT NOT NULL,
  der_Host_PA VARCHAR(100) NULL,
  der_EnderecoIP_PA VARCHAR(60) NULL,
  id_Usuario_Supervisor INT NULL,
  id_HistoricoTab BIGINT NULL,
  KEY ix_Derivacao_Planilha (id_Planilha),
  KEY ix_Derivacao_Usuario (id_Usuario, der_Data),
  CONSTRAINT fk_Derivacao_Planilha FOREIGN KEY (id_Planilha) REFERENCES campanha_demo.Planilha (id_Planilha),
  CONSTRAINT fk_Derivacao_HistoricoTab FOREIGN KEY (id_HistoricoTab)
    REFERENCES campanha_demo.HistoricoTab (id_HistoricoTab)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS campanha_demo.LigacaoDerivacao (
  id_Ligacao BIGINT NOT NULL,
  id_Derivacao BIGINT NOT NULL,
  lder_Data DATETIME NOT NULL,
  id_StatusAtendimento INT NOT NULL DEFAULT 1,
  lder_DataPosChamadaInicio DATETIME NULL,
  lder_DataPosChamadaFim DATETIME NULL,
  lder_Calc_SegTempoPosChamada INT AS (TIMESTAMPDIFF(SECOND, lder_DataPosChamadaInicio, lder_DataPosChamadaFim)) VIRTUAL,
  lder_Calc_TempoPosChamada VARCHAR(12) AS (TIME_FORMAT(SEC_TO_TIME(TIMESTAMPDIFF(SECOND, lder_DataPosChamadaInicio, lder_DataPosChamadaFim)), '%H:%i:%s')) VIRTUAL,
  PRIMARY KEY (id_Ligacao, id_Derivacao),
  KEY ix_LigacaoDerivacao_Derivacao (id_Derivacao),
  CONSTRAINT fk_LigacaoDerivacao_Ligacao FOREIGN KEY (id_Ligacao) REFERENCES campanha_demo.Ligacao (id_Ligacao),
  CONSTRAINT fk_LigacaoDerivacao_Derivacao FOREIGN KEY (id_Derivacao) REFERENCES campanha_demo.Derivacao (id_Derivacao),
  CONSTRAINT fk_LigacaoDerivacao_StatusAtendimento FOREIGN KEY (id_StatusAtendimento)
    REFERENCES campanha_demo.StatusAtendimento (id_StatusAtendimento)
) ENGINE=InnoDB;
