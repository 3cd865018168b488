-- Telephony connection settings: the PABX servers, their outgoing routes, the
-- campaigns' entry numbers (DIDs, shown as DACs) and the DIDs each user group
-- may log in through, in order.

CREATE TABLE IF NOT EXISTS dominiox.PABX (
  id_PABX INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  pbx_Desc VARCHAR(100) NOT NULL,
  pbx_IP VARCHAR(100) NOT NULL,
  pbx_Porta VARCHAR(10) NOT NULL
) ENGINE=InnoDB;

-- rot_Numero is the route code sent when dialling.
CREATE TABLE IF NOT EXISTS dominiox.ROTA (
  id_Rota INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_PABX INT NOT NULL,
  rot_Numero INT NOT NULL,
  rot_Desc VARCHAR(100) NOT NULL,
  id_Ativo INT NOT NULL DEFAULT 1,
  KEY ix_rota_numero (rot_Numero),
  CONSTRAINT fk_rota_pabx FOREIGN KEY (id_PABX) REFERENCES dominiox.PABX (id_PABX),
  CONSTRAINT fk_rota_ativo FOREIGN KEY (id_Ativo) REFERENCES universal.ATIVO (id_Ativo)
) ENGINE=InnoDB;

-- did_Numero is sent to the PABX as the operator's group when logging in and dialling.
CREATE TABLE IF NOT EXISTS dominiox.DID (
  id_DID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_Campanha INT NOT NULL,
  did_Numero VARCHAR(30) NOT NULL,
  id_TipoDiscagem INT NOT NULL,
  id_Rota INT NOT NULL,
  KEY ix_did_campanha (id_Campanha),
  CONSTRAINT fk_did_campanha FOREIGN KEY (id_Campanha) REFERENCES dominiox.CAMPANHA (id_Campanha),
  CONSTRAINT fk_did_tipodiscagem FOREIGN KEY (id_TipoDiscagem) REFERENCES universal.TipoDiscagem (id_TipoDiscagem),
  CONSTRAINT fk_did_rota FOREIGN KEY (id_Rota) REFERENCES dominiox.ROTA (id_Rota)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS dominiox.R_GRUPOUSUARIODID (
  id_GrupoUsuario INT NOT NULL,
  id_DID INT NOT NULL,
  grpd_Ordem INT NOT NULL DEFAULT 0,
  id_Ativo INT NOT NULL DEFAULT 1,
  PRIMARY KEY (id_GrupoUsuario, id_DID),
  KEY ix_rgrupousuariodid_did (id_DID),
  CONSTRAINT fk_rgrupousuariodid_grupo FOREIGN KEY (id_GrupoUsuario) REFERENCES dominiox.GRUPOUSUARIO (id_GrupoUsuario),
  CONSTRAINT fk_rgrupousuariodid_did FOREIGN KEY (id_DID) REFERENCES dominiox.DID (id_DID),
  CONSTRAINT fk_rgrupousuariodid_ativo FOREIGN KEY (id_Ativo) REFERENCES universal.ATIVO (id_Ativo)
) ENGINE=InnoDB;
