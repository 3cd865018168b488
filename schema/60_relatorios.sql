-- Reports: each one a SELECT text kept in the domain schema with the filters
-- that become input fields when it runs, the campaigns of the reports that
-- belong to some campaigns only, and the saved widths of a report's grid.
-- The texts are 8-bit text in Windows-1252 (blobs), as they were written.

CREATE TABLE IF NOT EXISTS universal.FORMATOFILTRO (
  id_FormatoFiltro INT NOT NULL PRIMARY KEY,
  fmt_Desc VARCHAR(60) NOT NULL
) ENGINE=InnoDB;
INSERT IGNORE INTO universal.FORMATOFILTRO VALUES
  (1, 'TEXTO'), (2, 'INTEIRO'), (3, 'NUMÉRICO'), (4, 'DATA/HORA'), (5, 'DATA');

CREATE TABLE IF NOT EXISTS dominiox.RELATORIO (
  id_Relatorio INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  rel_Desc VARCHAR(150) NOT NULL,
  rel_Informacao TEXT NULL,
  rel_Operacao CHAR(1) NOT NULL DEFAULT 'N',
  rel_Campanha CHAR(1) NOT NULL DEFAULT 'N',
  rel_Ordem INT NOT NULL DEFAULT 0,
  id_Ativo INT NOT NULL DEFAULT 1,
  rel_SQL MEDIUMBLOB NULL,
  KEY ix_Relatorio_Familia (rel_Operacao, rel_Campanha, rel_Ordem),
  CONSTRAINT fk_Relatorio_Ativo FOREIGN KEY (id_Ativo) REFERENCES universal.ATIVO (id_Ativo)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS dominiox.R_RELATORIOCAMPANHA (
  id_Relatorio INT NOT NULL,
  id_Campanha INT NOT NULL,
  PRIMARY KEY (id_Relatorio, id_Campanha),
  KEY ix_RRelatorioCampanha_Campanha (id_Campanha),
  CONSTRAINT fk_RRelatorioCampanha_Relatorio FOREIGN KEY (id_Relatorio) REFERENCES dominiox.RELATORIO (id_Relatorio),
  CONSTRAINT fk_RRelatorioCampanha_Campanha FOREIGN KEY (id_Campanha) REFERENCES dominiox.CAMPANHA (id_Campanha)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS dominiox.FILTRORELATORIO (
  id_FiltroRelatorio INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_Relatorio INT NOT NULL,
  fil_Desc VARCHAR(100) NOT NULL,
  id_FormatoFiltro INT NOT NULL,
  fil_Campo VARCHAR(150) NULL,
  fil_Operador VARCHAR(10) NULL,
  fil_Tag VARCHAR(60) NOT NULL,
  fil_Tag2 VARCHAR(60) NULL,
  fil_ComboSQL BLOB NULL,
  fil_Obrigatorio CHAR(1) NOT NULL DEFAULT 'N',
  fil_Ordem INT NOT NULL DEFAULT 0,
  id_Ativo INT NOT NULL DEFAULT 1,
  KEY ix_FiltroRelatorio_Relatorio (id_Relatorio, fil_Ordem),
  CONSTRAINT fk_FiltroRelatorio_Relatorio FOREIGN KEY (id_Relatorio) REFERENCES dominiox.RELATORIO (id_Relatorio),
  CONSTRAINT fk_FiltroRelatorio_Formato FOREIGN KEY (id_FormatoFiltro) REFERENCES universal.FORMATOFILTRO (id_FormatoFiltro),
  CONSTRAINT fk_FiltroRelatorio_Ativo FOREIGN KEY (id_Ativo) REFERENCES universal.ATIVO (id_Ativo)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS dominiox.GRIDRELATORIO (
  id_GridRelatorio INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_Relatorio INT NOT NULL,
  grd_FieldName VARCHAR(150) NOT NULL,
  grd_Title VARCHAR(150) NULL,
  grd_Width INT NOT NULL DEFAULT 0,
  grd_Index INT NOT NULL DEFAULT 0,
  grd_Visivel CHAR(1) NOT NULL DEFAULT 'S',
  KEY ix_GridRelatorio_Relatorio (id_Relatorio),
  CONSTRAINT fk_GridRelatorio_Relatorio FOREIGN KEY (id_Relatorio) REFERENCES dominiox.RELATORIO (id_Relatorio)
) ENGINE=InnoDB;
