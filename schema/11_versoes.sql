-- Program versions and where they are switched on: for the administration
-- console (at most one active row) and, per campaign, for the operator desktop.

CREATE TABLE IF NOT EXISTS universal.VERSAOSISTEMA (
  id_VersaoSistema INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ver_Numero VARCHAR(30) NOT NULL,
  ver_Data DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  ver_SobreAtualizacao LONGBLOB NULL,
  UNIQUE KEY ux_versaosistema_numero (ver_Numero)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS dominiox.VERSAOADM (
  id_VersaoSistema INT NOT NULL PRIMARY KEY,
  id_Ativo INT NOT NULL DEFAULT 1,
  vadm_DataAlteracao DATETIME NULL,
  CONSTRAINT fk_versaoadm_versao FOREIGN KEY (id_VersaoSistema) REFERENCES universal.VERSAOSISTEMA (id_VersaoSistema),
  CONSTRAINT fk_versaoadm_ativo FOREIGN KEY (id_Ativo) REFERENCES universal.ATIVO (id_Ativo)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS dominiox.VERSAOOPERACAO (
  id_VersaoSistema INT NOT NULL,
  id_Campanha INT NOT NULL,
  id_Ativo INT NOT NULL DEFAULT 1,
  vope_DataAlteracao DATETIME NULL,
  PRIMARY KEY (id_VersaoSistema, id_Campanha),
  KEY ix_versaooperacao_campanha (id_Campanha),
  CONSTRAINT fk_versaooperacao_versao FOREIGN KEY (id_VersaoSistema) REFERENCES universal.VERSAOSISTEMA (id_VersaoSistema),
  CONSTRAINT fk_versaooperacao_campanha FOREIGN KEY (id_Campanha) REFERENCES dominiox.CAMPANHA (id_Campanha),
  CONSTRAINT fk_versaooperacao_ativo FOREIGN KEY (id_Ativo) REFERENCES universal.ATIVO (id_Ativo)
) ENGINE=InnoDB;
