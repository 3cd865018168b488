-- Lead import: the shared catalogue of import fields with its value kinds and
-- lookup tables, the synonyms of the domain, and per campaign the import
-- layouts with their columns, the campaign's own names of the fields and the
-- imported files (with the file itself and its preview kept as blobs).
--
-- The catalogue names its target tables with their schema tag exactly as the
-- import's commands write them ("<%CAMP>.CRMPLANILHA"); the tag stays in the
-- data and is replaced only in the statements the import builds.

-- --- shared lookups -----------------------------------------------------------

CREATE TABLE IF NOT EXISTS universal.TipoCampo (
  id_TipoCampo INT NOT NULL PRIMARY KEY,
  tpc_Desc VARCHAR(60) NOT NULL
) ENGINE=InnoDB;
INSERT IGNORE INTO universal.TipoCampo VALUES (1, 'CARACTER'), (2, 'INTEIRO'), (3, 'VALOR'), (4, 'DATA/HORA');

CREATE TABLE IF NOT EXISTS universal.StatusImportacao (
  id_StatusImportacao INT NOT NULL PRIMARY KEY,
  sta_Desc VARCHAR(60) NOT NULL
) ENGINE=InnoDB;
INSERT IGNORE INTO universal.StatusImportacao VALUES (1, 'NÃO LIBERADO'), (2, 'LIBERADO'), (3, 'DESCONTINUADO');

CREATE TABLE IF NOT EXISTS universal.TipoArquivoLayout (
  id_TipoArquivoLayout INT NOT NULL PRIMARY KEY,
  tpa_Desc VARCHAR(60) NOT NULL
) ENGINE=InnoDB;
INSERT IGNORE INTO universal.TipoArquivoLayout VALUES (1, 'Excel'), (2, 'CSV');

-- Sex of a customer (CRMPlanilha.id_Sexo); 999999 is "not informed".
CREATE TABLE IF NOT EXISTS universal.Sexo (
  id_Sexo INT NOT NULL PRIMARY KEY,
  sex_Desc VARCHAR(60) NOT NULL
) ENGINE=InnoDB;
INSERT IGNORE INTO universal.Sexo VALUES (1, 'FEMININO'), (2, 'MASCULINO'), (999999, 'NÃO INFORMADO');

-- Lookup tables whose identifiers a lead file may give as synonyms.
CREATE TABLE IF NOT EXISTS universal.Tabela (
  id_Tabela INT NOT NULL PRIMARY KEY,
  tab_Nome VARCHAR(60) NOT NULL,
  UNIQUE KEY ux_Tabela_Nome (tab_Nome)
) ENGINE=InnoDB;
INSERT IGNORE INTO universal.Tabela VALUES (1, 'SEXO');

-- The import fields. imp_TamanhoMax is the size of the target column: its
-- characters for text, its digits (of the integer part) for numbers.
-- Fixed ids: 2 name, 3 CPF/CNPJ, 5 e-mail, 100 area code and 101 phone
-- number (the import turns the last two into a phone of the lead).
CREATE TABLE IF NOT EXISTS universal.ImportacaoCampo (
  id_ImportacaoCampo INT NOT NULL PRIMARY KEY,
  imp_Desc VARCHAR(100) NOT NULL,
  imp_Tabela VARCHAR(60) NOT NULL,
  imp_Coluna VARCHAR(60) NOT NULL,
  id_TipoCampo INT NOT NULL,
  imp_Direta CHAR(1) NOT NULL DEFAULT 'S',
  imp_TamanhoMax INT NOT NULL DEFAULT 0,
  imp_UsaSinonimo CHAR(1) NOT NULL DEFAULT 'N',
  id_Tabela_Sinonimo INT NULL,
  id_Ativo INT NOT NULL DEFAULT 1,
  KEY ix_ImportacaoCampo_Desc (imp_Desc),
  CONSTRAINT fk_ImportacaoCampo_TipoCampo FOREIGN KEY (id_TipoCampo) REFERENCES universal.TipoCampo (id_TipoCampo),
  CONSTRAINT fk_ImportacaoCampo_Tabela FOREIGN KEY (id_Tabela_Sinonimo) REFERENCES universal.Tabela (id_Tabela),
  CONSTRAINT fk_ImportacaoCampo_Ativo FOREIGN KEY (id_Ativo) REFERENCES universal.ATIVO (id_Ativo)
) ENGINE=InnoDB;
INSERT IGNORE INTO universal.ImportacaoCampo (id_ImportacaoCampo, imp_Desc, imp_Tabela, imp_Coluna, id_TipoCampo,
  imp_TamanhoMax, imp_UsaSinonimo, id_Tabela_Sinonimo) VALUES
  (1, 'CÓDIGO DO CLIENTE', '<%CAMP>.CRMPLANILHA', 'CRM_CODIGO', 1, 60, 'N', NULL),
  (2, 'NOME', '<%CAMP>.CRMPLANILHA', 'CRM_NOME', 1, 200, 'N', NULL),
  (3, 'CPF/CNPJ', '<%CAMP>.CRMPLANILHA', 'CRM_CPFCNPJ', 1, 20, 'N', NULL),
  (4, 'DATA DE NASCIMENTO', '<%CAMP>.CRMPLANILHA', 'CRM_DATANASCIMENTO', 4, 19, 'N', NULL),
  (5, 'E-MAIL', '<%CAMP>.CRMPLANILHA', 'CRM_EMAIL', 1, 200, 'N', NULL),
  (6, 'SEXO', '<%CAMP>.CRMPLANILHA', 'ID_SEXO', 2, 6, 'S', 1),
  (7, 'FORNECEDOR', '<%CAMP>.CRMPLANILHA', 'CRM_FORNECEDOR', 1, 100, 'N', NULL),
  (8, 'CÓDIGO DO LEAD NO FORNECEDOR', '<%CAMP>.CRMPLANILHA', 'CRM_CODLEADFORNECEDOR', 1, 60, 'N', NULL),
  (9, 'ORIGEM', '<%CAMP>.CRMPLANILHA', 'CRM_ORIGEM', 1, 100, 'N', NULL),
  (10, 'CÓDIGO DO LEAD NA ORIGEM', '<%CAMP>.CRMPLANILHA', 'CRM_CODLEADORIGEM', 1, 60, 'N', NULL),
  (11, 'OBSERVAÇÕES', '<%CAMP>.CRMPLANILHA', 'CRM_OBS', 1, 4000, 'N', NULL),
  (20, 'INFO 0', '<%CAMP>.CRMPLANILHA', 'CRM_INFO0', 1, 500, 'N', NULL),
  (21, 'INFO 1', '<%CAMP>.CRMPLANILHA', 'CRM_INFO1', 1, 500, 'N', NULL),
  (22, 'INFO 2', '<%CAMP>.CRMPLANILHA', 'CRM_INFO2', 1, 500, 'N', NULL),
  (23, 'INFO 3', '<%CAMP>.CRMPLANILHA', 'CRM_INFO3', 1, 500, 'N', NULL),
  (24, 'INFO 4', '<%CAMP>.CRMPLANILHA', 'CRM_INFO4', 1, 500, 'N', NULL),
  (25, 'INFO 5', '<%CAMP>.CRMPLANILHA', 'CRM_INFO5', 1, 500, 'N', NULL),
  (26, 'INFO 6', '<%CAMP>.CRMPLANILHA', 'CRM_INFO6', 1, 500, 'N', NULL),
  (27, 'INFO 7', '<%CAMP>.CRMPLANILHA', 'CRM_INFO7', 1, 500, 'N', NULL),
  (28, 'INFO 8', '<%CAMP>.CRMPLANILHA', 'CRM_INFO8', 1, 500, 'N', NULL),
  (29, 'INFO 9', '<%CAMP>.CRMPLANILHA', 'CRM_INFO9', 1, 500, 'N', NULL),
  (30, 'VALOR 0', '<%CAMP>.CRMPLANILHA', 'CRM_VALOR0', 3, 13, 'N', NULL),
  (31, 'VALOR 1', '<%CAMP>.CRMPLANILHA', 'CRM_VALOR1', 3, 13, 'N', NULL),
  (33, 'VALOR 3', '<%CAMP>.CRMPLANILHA', 'CRM_VALOR3', 3, 13, 'N', NULL),
  (34, 'VALOR 4', '<%CAMP>.CRMPLANILHA', 'CRM_VALOR4', 3, 13, 'N', NULL),
  (40, 'DATA 0', '<%CAMP>.CRMPLANILHA', 'CRM_DATA0', 4, 19, 'N', NULL),
  (41, 'DATA 1', '<%CAMP>.CRMPLANILHA', 'CRM_DATA1', 4, 19, 'N', NULL),
  (42, 'DATA 2', '<%CAMP>.CRMPLANILHA', 'CRM_DATA2', 4, 19, 'N', NULL),
  (43, 'DATA 3', '<%CAMP>.CRMPLANILHA', 'CRM_DATA3', 4, 19, 'N', NULL),
  (44, 'DATA 4', '<%CAMP>.CRMPLANILHA', 'CRM_DATA4', 4, 19, 'N', NULL),
  (50, 'ENDEREÇO - LOGRADOURO', '<%CAMP>.CRMENDERECO', 'END_LOGRADOURO', 1, 200, 'N', NULL),
  (51, 'ENDEREÇO - NÚMERO', '<%CAMP>.CRMENDERECO', 'END_NUMERO', 1, 20, 'N', NULL),
  (52, 'ENDEREÇO - COMPLEMENTO', '<%CAMP>.CRMENDERECO', 'END_COMPLEMENTO', 1, 100, 'N', NULL),
  (53, 'ENDEREÇO - BAIRRO', '<%CAMP>.CRMENDERECO', 'END_BAIRRO', 1, 100, 'N', NULL),
  (54, 'ENDEREÇO - CIDADE', '<%CAMP>.CRMENDERECO', 'END_CIDADE', 1, 100, 'N', NULL),
  (55, 'ENDEREÇO - UF', '<%CAMP>.CRMENDERECO', 'END_UF', 1, 2, 'N', NULL),
  (56, 'ENDEREÇO - CEP', '<%CAMP>.CRMENDERECO', 'END_CEP', 1, 10, 'N', NULL),
  (60, 'PRIORIDADE CRESCENTE', '<%CAMP>.PLANILHA', 'PLAN_PRIORIDADEASC', 2, 9, 'N', NULL),
  (61, 'PRIORIDADE DECRESCENTE', '<%CAMP>.PLANILHA', 'PLAN_PRIORIDADEDESC', 2, 9, 'N', NULL),
  (100, 'DDD', '<%CAMP>.R_TELEFONEPLANILHA', 'ID_DDD', 2, 3, 'N', NULL),
  (101, 'TELEFONE', '<%CAMP>.R_TELEFONEPLANILHA', 'ID_TELEFONE', 1, 20, 'N', NULL);

-- --- domain -------------------------------------------------------------------

-- Texts a lead file may carry for an identifier of a lookup table. "NULL" is
-- the identifier taken when a value has no synonym.
CREATE TABLE IF NOT EXISTS dominiox.Sinonimo (
  id_Sinonimo INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_Tabela INT NOT NULL,
  sin_Sinonimo VARCHAR(100) NOT NULL,
  ID INT NOT NULL,
  sin_SchemaCamp VARCHAR(64) NULL,
  KEY ix_Sinonimo_Tabela (id_Tabela, sin_Sinonimo),
  CONSTRAINT fk_Sinonimo_Tabela FOREIGN KEY (id_Tabela) REFERENCES universal.Tabela (id_Tabela)
) ENGINE=InnoDB;
INSERT IGNORE INTO dominiox.Sinonimo (id_Sinonimo, id_Tabela, sin_Sinonimo, ID) VALUES
  (1, 1, 'M', 2), (2, 1, 'MASCULINO', 2), (3, 1, 'F', 1), (4, 1, 'FEMININO', 1), (5, 1, 'NULL', 999999);

-- --- campaign -----------------------------------------------------------------

-- An import layout: how the columns of one kind of file feed the import
-- fields, and the defaults proposed for a new lot and for the treatments.
CREATE TABLE IF NOT EXISTS campanha_demo.Layout (
  id_Layout INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  lay_Desc VARCHAR(100) NOT NULL,
  lay_SeparadorCSV VARCHAR(5) NOT NULL DEFAULT ';',
  lay_Header CHAR(1) NOT NULL DEFAULT 'S',
  id_Skill_NovoLote INT NULL,
  lay_DiasVigencia_NovoLote INT NOT NULL DEFAULT 90,
  lay_RegraDescansoTel CHAR(1) NOT NULL DEFAULT 'S',
  lay_RegraDescansoCPF CHAR(1) NOT NULL DEFAULT 'N',
  lay_RegraDescansoDias INT NOT NULL DEFAULT 30,
  lay_RegraLeadAbertoTel CHAR(1) NOT NULL DEFAULT 'S',
  lay_RegraLeadAbertoCPF CHAR(1) NOT NULL DEFAULT 'N',
  lay_RegraBuscarTodosSkills CHAR(1) NOT NULL DEFAULT 'S',
  id_Ativo INT NOT NULL DEFAULT 1,
  KEY ix_Layout_Desc (lay_Desc),
  CONSTRAINT fk_Layout_Skill FOREIGN KEY (id_Skill_NovoLote) REFERENCES campanha_demo.Skill (id_Skill),
  CONSTRAINT fk_Layout_Ativo FOREIGN KEY (id_Ativo) REFERENCES universal.ATIVO (id_Ativo)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS campanha_demo.LayoutColuna (
  id_LayoutColuna INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_Layout INT NOT NULL,
  id_ImportacaoCampo INT NOT NULL,
  col_Numero INT NOT NULL,
  col_Formato VARCHAR(20) NULL,
  col_IgnorarColuna CHAR(1) NOT NULL DEFAULT 'N',
  col_ValorFixo VARCHAR(500) NULL,
  KEY ix_LayoutColuna_Layout (id_Layout, col_Numero),
  CONSTRAINT fk_LayoutColuna_Layout FOREIGN KEY (id_Layout) REFERENCES campanha_demo.Layout (id_Layout),
  CONSTRAINT fk_LayoutColuna_ImportacaoCampo FOREIGN KEY (id_ImportacaoCampo)
    REFERENCES universal.ImportacaoCampo (id_ImportacaoCampo)
) ENGINE=InnoDB;

-- The campaign's own name of an import field (also the column title of the
-- import preview) and its name in the web-service integration.
CREATE TABLE IF NOT EXISTS campanha_demo.ImportacaoCampoNome (
  id_ImportacaoCampo INT NOT NULL PRIMARY KEY,
  nm_DescCampo VARCHAR(100) NULL,
  nm_CampoAPI VARCHAR(60) NULL,
  CONSTRAINT fk_ImportacaoCampoNome_Campo FOREIGN KEY (id_ImportacaoCampo)
    REFERENCES universal.ImportacaoCampo (id_ImportacaoCampo)
) ENGINE=InnoDB;

-- An imported file: the file itself, its preview, the treatments used, the
-- counts and the release status of its leads.
CREATE TABLE IF NOT EXISTS campanha_demo.Arquivo (
  id_Arquivo INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  arq_DataImportacao DATETIME NOT NULL,
  arq_DataLiberacao DATETIME NULL,
  arq_Nome VARCHAR(255) NOT NULL,
  id_StatusImportacao INT NOT NULL DEFAULT 1,
  id_Layout INT NOT NULL,
  id_TipoArquivoLayout INT NOT NULL,
  id_Lote INT NOT NULL,
  arq_Complemento CHAR(1) NOT NULL DEFAULT 'N',
  arq_SeparadorCSV VARCHAR(5) NULL,
  arq_RegraDescansoTel CHAR(1) NOT NULL DEFAULT 'N',
  arq_RegraDescansoCPF CHAR(1) NOT NULL DEFAULT 'N',
  arq_RegraLeadAbertoTel CHAR(1) NOT NULL DEFAULT 'N',
  arq_RegraLeadAbertoCPF CHAR(1) NOT NULL DEFAULT 'N',
  arq_RegraBuscarTodosSkills CHAR(1) NOT NULL DEFAULT 'N',
  arq_RegraDescansoDias INT NOT NULL DEFAULT 0,
  arq_QtdeTotal INT NOT NULL DEFAULT 0,
  arq_QtdeValidos INT NOT NULL DEFAULT -1,
  arq_ArquivoFisico LONGBLOB NULL,
  arq_ConteudoArquivoXML LONGBLOB NULL,
  KEY ix_Arquivo_Lote (id_Lote),
  KEY ix_Arquivo_DataImportacao (arq_DataImportacao),
  CONSTRAINT fk_Arquivo_StatusImportacao FOREIGN KEY (id_StatusImportacao)
    REFERENCES universal.StatusImportacao (id_StatusImportacao),
  CONSTRAINT fk_Arquivo_Layout FOREIGN KEY (id_Layout) REFERENCES campanha_demo.Layout (id_Layout),
  CONSTRAINT fk_Arquivo_TipoArquivoLayout FOREIGN KEY (id_TipoArquivoLayout)
    REFERENCES universal.TipoArquivoLayout (id_TipoArquivoLayout),
  CONSTRAINT fk_Arquivo_Lote FOREIGN KEY (id_Lote) REFERENCES campanha_demo.Lote (id_Lote)
) ENGINE=InnoDB;

-- The file a lead came from.
ALTER TABLE campanha_demo.Planilha ADD CONSTRAINT fk_Planilha_Arquivo FOREIGN KEY IF NOT EXISTS (id_Arquivo)
  REFERENCES campanha_demo.Arquivo (id_Arquivo);
