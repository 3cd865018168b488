-- Pauses: the reasons an operator stops receiving calls, with their default
-- rules, and their links to campaigns, each following the defaults or
-- carrying rules of its own. Times are seconds; flags are 'S'/'N'.

CREATE TABLE IF NOT EXISTS universal.TipoPausa (
  id_TipoPausa INT NOT NULL PRIMARY KEY,
  tpp_Desc VARCHAR(40) NOT NULL
) ENGINE=InnoDB;
INSERT IGNORE INTO universal.TipoPausa VALUES (1, 'PRODUTIVA'), (2, 'IMPRODUTIVA');

-- psa_SegTempo: the longest the pause may last, NULL when unlimited.
CREATE TABLE IF NOT EXISTS dominiox.PAUSA (
  id_Pausa INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  psa_Desc VARCHAR(100) NOT NULL,
  id_TipoPausa INT NOT NULL,
  psa_SegTempo INT NULL,
  psa_DecrementarTempo CHAR(1) NOT NULL DEFAULT 'N',
  id_Ativo INT NOT NULL DEFAULT 1,
  psa_SegTravarTela_DEF INT NOT NULL DEFAULT 0,
  psa_SegMinimoPausado_DEF INT NOT NULL DEFAULT 0,
  psa_SomenteSupervisor_DEF CHAR(1) NOT NULL DEFAULT 'N',
  psa_OperDespausa_DEF CHAR(1) NOT NULL DEFAULT 'S',
  psa_OperDespausaAtrasado_DEF CHAR(1) NOT NULL DEFAULT 'S',
  CONSTRAINT fk_pausa_tipopausa FOREIGN KEY (id_TipoPausa) REFERENCES universal.TipoPausa (id_TipoPausa),
  CONSTRAINT fk_pausa_ativo FOREIGN KEY (id_Ativo) REFERENCES universal.ATIVO (id_Ativo)
) ENGINE=InnoDB;

-- psc_UsarConfDefault 'S': the pause's defaults apply and the link's own rules are ignored.
CREATE TABLE IF NOT EXISTS dominiox.PAUSACAMPANHA (
  id_PausaCampanha INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_Pausa INT NOT NULL,
  id_Campanha INT NOT NULL,
  id_GrupoUsuario INT NULL,
  psc_Visivel CHAR(1) NOT NULL DEFAULT 'S',
  psc_UsarConfDefault CHAR(1) NOT NULL DEFAULT 'S',
  psc_SegTravarTela INT NOT NULL DEFAULT 0,
  psc_SegMinimoPausado INT NOT NULL DEFAULT 0,
  psc_SomenteSupervisor CHAR(1) NOT NULL DEFAULT 'N',
  psc_OperDespausa CHAR(1) NOT NULL DEFAULT 'S',
  psc_OperDespausaAtrasado CHAR(1) NOT NULL DEFAULT 'S',
  psc_Ordem INT NOT NULL DEFAULT 0,
  KEY ix_pausacampanha_campanha (id_Campanha, psc_Ordem),
  KEY ix_pausacampanha_pausa (id_Pausa),
  CONSTRAINT fk_pausacampanha_pausa FOREIGN KEY (id_Pausa) REFERENCES dominiox.PAUSA (id_Pausa),
  CONSTRAINT fk_pausacampanha_campanha FOREIGN KEY (id_Campanha) REFERENCES dominiox.CAMPANHA (id_Campanha),
  CONSTRAINT fk_pausacampanha_grupo FOREIGN KEY (id_GrupoUsuario) REFERENCES dominiox.GRUPOUSUARIO (id_GrupoUsuario)
) ENGINE=InnoDB;
