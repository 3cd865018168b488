-- Lookup tables of leads, phones and calls (shared schema) and the phone
-- numbers, carriers and call-status configuration of the domain. The keys of
-- the shared lookups are fixed: the program compiles them into enumerations.

-- --- shared lookups -----------------------------------------------------------

CREATE TABLE IF NOT EXISTS universal.SituacaoPlanilha (
  id_SituacaoPlanilha INT NOT NULL PRIMARY KEY,
  sit_Desc VARCHAR(60) NOT NULL
) ENGINE=InnoDB;
INSERT IGNORE INTO universal.SituacaoPlanilha VALUES
  (1, 'EM IMPORTAÇÃO'), (2, 'ATIVO'), (3, 'BLOQUEADO'), (4, 'DESCONTINUADO');

CREATE TABLE IF NOT EXISTS universal.OrigemPlanilha (
  id_OrigemPlanilha INT NOT NULL PRIMARY KEY,
  ori_Desc VARCHAR(60) NOT NULL
) ENGINE=InnoDB;
INSERT IGNORE INTO universal.OrigemPlanilha VALUES
  (1, 'IMPORTAÇÃO'), (2, 'WEBSERVICE'), (3, 'OPERADOR'), (4, 'RECEPTIVO');

-- stt_Importacao <> 'N': set by the import, the phone never entered dialling.
CREATE TABLE IF NOT EXISTS universal.StatusTelefone (
  id_StatusTelefone INT NOT NULL PRIMARY KEY,
  stt_Desc VARCHAR(60) NOT NULL,
  stt_Importacao CHAR(1) NOT NULL DEFAULT 'N'
) ENGINE=InnoDB;
INSERT IGNORE INTO universal.StatusTelefone VALUES
  (1, 'Livre', 'N'), (2, 'Tentativas Excedidas', 'N'), (3, 'Bloqueado Procon', 'N'),
  (4, 'Erro de Cadastro', 'N'), (5, 'Bloqueado Black-List', 'N'),
  (10, 'Imp. Duplicidade Arquivo', 'S'), (11, 'Imp. Regra Descanso', 'S'), (12, 'Imp. Outro Lead Aberto', 'S');

CREATE TABLE IF NOT EXISTS universal.TipoStatusAtendimento (
  id_TipoStatusAtendimento INT NOT NULL PRIMARY KEY,
  tps_Desc VARCHAR(60) NOT NULL
) ENGINE=InnoDB;
INSERT IGNORE INTO universal.TipoStatusAtendimento VALUES
  (1, 'CONTATO DECISOR'), (2, 'DECISOR AUSENTE'), (3, 'FALHA ATENDIMENTO'), (4, 'ERRO DE CADASTRO'),
  (999999, 'NÃO INFORMADO');

CREATE TABLE IF NOT EXISTS universal.TipoAgenda (
  id_TipoAgenda INT NOT NULL PRIMARY KEY,
  age_Desc VARCHAR(60) NOT NULL
) ENGINE=InnoDB;
INSERT IGNORE INTO universal.TipoAgenda VALUES
  (1, 'NOVOS'), (2, 'NOVOS DISCADOS'), (3, 'AGENDA GRUPO'), (4, 'AGENDA INDIVIDUAL'), (5, 'FINALIZADO');

CREATE TABLE IF NOT EXISTS universal.TipoCategoria (
  id_TipoCategoria INT NOT NULL PRIMARY KEY,
  tcat_Desc VARCHAR(60) NOT NULL
) ENGINE=InnoDB;
INSERT IGNORE INTO universal.TipoCategoria VALUES
  (1, 'AGENDAMENTO'), (10, 'FINALIZADO - OUTROS'), (11, 'FINALIZADO - SUCESSO'), (12, 'FINALIZADO - RECUSA'),
  (13, 'FINALIZADO - OFFTARGET'), (14, 'FINALIZADO - SUCESSO CANCELADO');

CREATE TABLE IF NOT EXISTS universal.StatusSucesso (
  id_StatusSucesso INT NOT NULL PRIMARY KEY,
  sts_Desc VARCHAR(60) NOT NULL
) ENGINE=InnoDB;
INSERT IGNORE INTO universal.StatusSucesso VALUES (1, 'PENDENTE'), (2, 'APROVADO'), (3, 'CANCELADO');

CREATE TABLE IF NOT EXISTS universal.TipoAuditoria (
  id_TipoAuditoria INT NOT NULL PRIMARY KEY,
  taud_Desc VARCHAR(60) NOT NULL
) ENGINE=InnoDB;
INSERT IGNORE INTO universal.TipoAuditoria VALUES (1, 'AUTOMÁTICA'), (2, 'EM TELA'), (3, 'BACKOFFICE');

CREATE TABLE IF NOT EXISTS universal.StatusAuditoria (
  id_StatusAuditoria INT NOT NULL PRIMARY KEY,
  saud_Desc VARCHAR(60) NOT NULL
) ENGINE=InnoDB;
INSERT IGNORE INTO universal.StatusAuditoria VALUES (1, 'AUDITADO'), (2, 'PENDENTE'), (3, 'ANTI-FRAUDE');

CREATE TABLE IF NOT EXISTS universal.TipoDiscagem (
  id_TipoDiscagem INT NOT NULL PRIMARY KEY,
  tp_Desc VARCHAR(60) NOT NULL,
  tp_DescResumo VARCHAR(20) NOT NULL
) ENGINE=InnoDB;
INSERT IGNORE INTO universal.TipoDiscagem VALUES
  (1, 'MANUAL', 'MANUAL'), (2, 'AUTOMÁTICO - PREDITIVO', 'PREDITIVO'), (3, 'AUTOMÁTICO - PREVIEW', 'PREVIEW'),
  (4, 'RECEPTIVO', 'RECEPTIVO');

CREATE TABLE IF NOT EXISTS universal.UF (
  id_UF INT NOT NULL PRIMARY KEY,
  uf_Desc VARCHAR(60) NOT NULL,
  uf_Abreviado CHAR(2) NOT NULL
) ENGINE=InnoDB;
INSERT IGNORE INTO universal.UF VALUES
  (11, 'RONDÔNIA', 'RO'), (12, 'ACRE', 'AC'), (13, 'AMAZONAS', 'AM'), (14, 'RORAIMA', 'RR'), (15, 'PARÁ', 'PA'),
  (16, 'AMAPÁ', 'AP'), (17, 'TOCANTINS', 'TO'), (21, 'MARANHÃO', 'MA'), (22, 'PIAUÍ', 'PI'), (23, 'CEARÁ', 'CE'),
  (24, 'RIO GRANDE DO NORTE', 'RN'), (25, 'PARAÍBA', 'PB'), (26, 'PERNAMBUCO', 'PE'), (27, 'ALAGOAS', 'AL'),
  (28, 'SERGIPE', 'SE'), (29, 'BAHIA', 'BA'), (31, 'MINAS GERAIS', 'MG'), (32, 'ESPÍRITO SANTO', 'ES'),
  (33, 'RIO DE JANEIRO', 'RJ'), (35, 'SÃO PAULO', 'SP'), (41, 'PARANÁ', 'PR'), (42, 'SANTA CATARINA', 'SC'),
  (43, 'RIO GRANDE DO SUL', 'RS'), (50, 'MATO GROSSO DO SUL', 'MS'), (51, 'MATO GROSSO', 'MT'), (52, 'GOIÁS', 'GO'),
  (53, 'DISTRITO FEDERAL', 'DF');

-- Time zones: the minutes to add to UTC for the local time of an area.
CREATE TABLE IF NOT EXISTS universal.GMT (
  id_GMT INT NOT NULL PRIMARY KEY,
  gmt_Desc VARCHAR(60) NOT NULL,
  gmt_Min_UTC INT NOT NULL
) ENGINE=InnoDB;
INSERT IGNORE INTO universal.GMT VALUES
  (1, 'BRASÍLIA (UTC-3)', -180), (2, 'AMAZÔNIA (UTC-4)', -240), (3, 'ACRE (UTC-5)', -300),
  (4, 'FERNANDO DE NORONHA (UTC-2)', -120);

-- The key of an area code is its two-digit number; its time zone gives the
-- local time at which its phones may be dialled.
CREATE TABLE IF NOT EXISTS universal.DDD (
  id_DDD INT NOT NULL PRIMARY KEY,
  ddd_Desc VARCHAR(60) NOT NULL,
  ddd_Numero CHAR(2) NOT NULL,
  id_UF INT NOT NULL,
  id_GMT INT NOT NULL DEFAULT 1,
  KEY ix_DDD_UF (id_UF),
  CONSTRAINT fk_DDD_UF FOREIGN KEY (id_UF) REFERENCES universal.UF (id_UF),
  CONSTRAINT fk_DDD_GMT FOREIGN KEY (id_GMT) REFERENCES universal.GMT (id_GMT)
) ENGINE=InnoDB;
INSERT IGNORE INTO universal.DDD (id_DDD, ddd_Desc, ddd_Numero, id_UF)
SELECT d.n, CONCAT(LPAD(d.n, 2, '0'), ' - ', u.uf_Abreviado), LPAD(d.n, 2, '0'), d.uf
  FROM (SELECT 11 n, 35 uf UNION ALL SELECT 12, 35 UNION ALL SELECT 13, 35 UNION ALL SELECT 14, 35 UNION ALL
        SELECT 15, 35 UNION ALL SELECT 16, 35 UNION ALL SELECT 17, 35 UNION ALL SELECT 18, 35 UNION ALL
        SELECT 19, 35 UNION ALL SELECT 21, 33 UNION ALL SELECT 22, 33 UNION ALL SELECT 24, 33 UNION ALL
        SELECT 27, 32 UNION ALL SELECT 28, 32 UNION ALL SELECT 31, 31 UNION ALL SELECT 32, 31 UNION ALL
        SELECT 33, 31 UNION ALL SELECT 34, 31 UNION ALL SELECT 35, 31 UNION ALL SELECT 37, 31 UNION ALL
        SELECT 38, 31 UNION ALL SELECT 41, 41 UNION ALL SELECT 42, 41 UNION ALL SELECT 43, 41 UNION ALL
        SELECT 44, 41 UNION ALL SELECT 45, 41 UNION ALL SELECT 46, 41 UNION ALL SELECT 47, 42 UNION ALL
        SELECT 48, 42 UNION ALL SELECT 49, 42 UNION ALL SELECT 51, 43 UNION ALL SELECT 53, 43 UNION ALL
        SELECT 54, 43 UNION ALL SELECT 55, 43 UNION ALL SELECT 61, 53 UNION ALL SELECT 62, 52 UNION ALL
        SELECT 63, 17 UNION ALL SELECT 64, 52 UNION ALL SELECT 65, 51 UNION ALL SELECT 66, 51 UNION ALL
        SELECT 67, 50 UNION ALL SELECT 68, 12 UNION ALL SELECT 69, 11 UNION ALL SELECT 71, 29 UNION ALL
        SELECT 73, 29 UNION ALL SELECT 74, 29 UNION ALL SELECT 75, 29 UNION ALL SELECT 77, 29 UNION ALL
        SELECT 79, 28 UNION ALL SELECT 81, 26 UNION ALL SELECT 82, 27 UNION ALL SELECT 83, 25 UNION ALL
        SELECT 84, 24 UNION ALL SELECT 85, 23 UNION ALL SELECT 86, 22 UNION ALL SELECT 87, 26 UNION ALL
        SELECT 88, 23 UNION ALL SELECT 89, 22 UNION ALL SELECT 91, 15 UNION ALL SELECT 92, 13 UNION ALL
        SELECT 93, 15 UNION ALL SELECT 94, 15 UNION ALL SELECT 95, 14 UNION ALL SELECT 96, 16 UNION ALL
        SELECT 97, 13 UNION ALL SELECT 98, 21 UNION ALL SELECT 99, 21) d
  JOIN universal.UF u ON u.id_UF = d.uf;
-- Mato Grosso, Mato Grosso do Sul, Rondônia, Amazonas and Roraima; Acre.
UPDATE universal.DDD SET id_GMT = 2 WHERE id_DDD IN (65, 66, 67, 69, 92, 95, 97);
UPDATE universal.DDD SET id_GMT = 3 WHERE id_DDD = 68;

-- Call results. The program names 1, 7, 16, 30, 35 and 49; the others are
-- the installation's own.
CREATE TABLE IF NOT EXISTS universal.StatusLigacao (
  id_StatusLigacao INT NOT NULL PRIMARY KEY,
  sta_Desc VARCHAR(80) NOT NULL,
  sta_Prestadora CHAR(1) NOT NULL DEFAULT 'N'
) ENGINE=InnoDB;
INSERT IGNORE INTO universal.StatusLigacao (id_StatusLigacao, sta_Desc) VALUES
  (1, 'Atendimento'), (2, 'Ocupado'), (3, 'Não Atende'), (4, 'Número Inválido'), (5, 'Caixa Postal'),
  (6, 'Congestionamento'), (7, 'Bloqueio Procon'), (16, 'Ligação em Curso'), (30, 'Time-Out Servidor'),
  (35, 'Retorno Desconhecido'), (49, 'Block-List');

-- A PABX end code and the call result it means.
CREATE TABLE IF NOT EXISTS universal.StatusLigacaoPABX (
  sta_CodigoPABX INT NOT NULL PRIMARY KEY,
  sta_DescCodigoPABX VARCHAR(120) NOT NULL,
  id_StatusLigacao INT NOT NULL,
  KEY ix_StatusLigacaoPABX_Status (id_StatusLigacao),
  CONSTRAINT fk_StatusLigacaoPABX_Status FOREIGN KEY (id_StatusLigacao)
    REFERENCES universal.StatusLigacao (id_StatusLigacao)
) ENGINE=InnoDB;
INSERT IGNORE INTO universal.StatusLigacaoPABX VALUES
  (0, 'ATENDIDA', 1), (1, 'OCUPADO', 2), (2, 'NAO ATENDE', 3), (3, 'NUMERO INVALIDO', 4),
  (4, 'CAIXA POSTAL', 5), (5, 'CONGESTIONAMENTO', 6), (30, 'TIME-OUT SERVIDOR', 30);

-- --- domain -------------------------------------------------------------------

-- Phone numbers shared by every campaign; written only by novoTelefone.
CREATE TABLE IF NOT EXISTS dominiox.Telefone (
  id_Telefone BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_DDD INT NOT NULL,
  tel_Telefone VARCHAR(20) NOT NULL,
  tel_Prefixo VARCHAR(10) NOT NULL,
  tel_Sufixo VARCHAR(10) NOT NULL,
  tel_Movel CHAR(1) NOT NULL DEFAULT 'N',
  tel_Comercial CHAR(1) NOT NULL DEFAULT 'N',
  UNIQUE KEY ux_Telefone_Numero (id_DDD, tel_Telefone),
  CONSTRAINT fk_Telefone_DDD FOREIGN KEY (id_DDD) REFERENCES universal.DDD (id_DDD)
) ENGINE=InnoDB;

-- The key of (area code, number), creating the row when needed. The suffix
-- is the last four digits; a nine-digit number starting with 9 is a mobile.
-- The third argument is reserved (always NULL).
DELIMITER //
CREATE OR REPLACE FUNCTION dominiox.novoTelefone(p_DDD INT, p_Telefone VARCHAR(20), p_Reservado VARCHAR(20))
  RETURNS BIGINT
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_Id BIGINT DEFAULT NULL;
  DECLARE v_Numero VARCHAR(20) DEFAULT TRIM(p_Telefone);
  SELECT id_Telefone INTO v_Id FROM dominiox.Telefone
   WHERE id_DDD = p_DDD AND tel_Telefone = v_Numero;
  IF v_Id IS NULL THEN
    INSERT IGNORE INTO dominiox.Telefone (id_DDD, tel_Telefone, tel_Prefixo, tel_Sufixo, tel_Movel, tel_Comercial)
    VALUES (p_DDD, v_Numero,
            LEFT(v_Numero, GREATEST(CHAR_LENGTH(v_Numero) - 4, 0)),
            RIGHT(v_Numero, LEAST(CHAR_LENGTH(v_Numero), 4)),
            IF(CHAR_LENGTH(v_Numero) = 9 AND LEFT(v_Numero, 1) = '9', 'S', 'N'),
            'N');
    SELECT id_Telefone INTO v_Id FROM dominiox.Telefone
     WHERE id_DDD = p_DDD AND tel_Telefone = v_Numero;
  END IF;
  RETURN v_Id;
END //
DELIMITER ;

CREATE TABLE IF NOT EXISTS dominiox.GrupoPrestadora (
  id_GrupoPrestadora INT NOT NULL PRIMARY KEY,
  gpre_Desc VARCHAR(60) NOT NULL
) ENGINE=InnoDB;
INSERT IGNORE INTO dominiox.GrupoPrestadora VALUES (1, 'NÃO INFORMADO');

-- Carriers; pre_CodIntegracaoPABX is the numeric code the PABX reports.
CREATE TABLE IF NOT EXISTS dominiox.Prestadora (
  ID_PRESTADORA INT NOT NULL PRIMARY KEY,
  pre_CodIntegracaoPABX INT NULL,
  pre_Desc VARCHAR(60) NOT NULL,
  id_GrupoPrestadora INT NOT NULL DEFAULT 1,
  UNIQUE KEY ux_Prestadora_CodPABX (pre_CodIntegracaoPABX),
  CONSTRAINT fk_Prestadora_Grupo FOREIGN KEY (id_GrupoPrestadora)
    REFERENCES dominiox.GrupoPrestadora (id_GrupoPrestadora)
) ENGINE=InnoDB;
INSERT IGNORE INTO dominiox.Prestadora VALUES (1, NULL, 'NÃO INFORMADO', 1);

CREATE TABLE IF NOT EXISTS dominiox.ConfStatusLigacao (
  id_StatusLigacao INT NOT NULL PRIMARY KEY,
  sta_Permite_Tentativas CHAR(1) NOT NULL DEFAULT 'N',
  sta_Permite_Agendamento CHAR(1) NOT NULL DEFAULT 'N',
  id_PrioridadeAgendamento INT NULL,
  sta_ExibirRelatorio CHAR(1) NOT NULL DEFAULT 'N',
  sta_Permite_RotaAlternativa CHAR(1) NOT NULL DEFAULT 'N',
  sta_Usar_RotaAlternativa CHAR(1) NOT NULL DEFAULT 'N',
  sta_Inc_TentRotaAlternativa CHAR(1) NOT NULL DEFAULT 'N',
  CONSTRAINT fk_ConfStatusLigacao_Status FOREIGN KEY (id_StatusLigacao)
    REFERENCES universal.StatusLigacao (id_StatusLigacao)
) ENGINE=InnoDB;

-- SIP outcomes and the call result each means, per cause and carrier. The
-- program reads this table from the connection's default schema.
CREATE TABLE IF NOT EXISTS dominiox.SipResponse (
  id_SipResponse INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  SIP_NUMERO INT NOT NULL,
  SIP_DESC VARCHAR(120) NULL,
  SIP_CAUSE VARCHAR(20) NULL,
  SIP_CAUSEDESC VARCHAR(120) NULL,
  ID_PRESTADORA INT NULL,
  id_StatusLigacao INT NOT NULL,
  KEY ix_SipResponse_Numero (SIP_NUMERO, SIP_CAUSE),
  CONSTRAINT fk_SipResponse_Status FOREIGN KEY (id_StatusLigacao)
    REFERENCES universal.StatusLigacao (id_StatusLigacao),
  CONSTRAINT fk_SipResponse_Prestadora FOREIGN KEY (ID_PRESTADORA)
    REFERENCES dominiox.Prestadora (ID_PRESTADORA)
) ENGINE=InnoDB;
