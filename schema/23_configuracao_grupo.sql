-- Settings of the operational groups: the group's own row of settings read by
-- the console and the worksheet, the manual inclusion of new leads, what
-- happens to a lead when the post-call time runs out, and the skills the
-- group serves. Also the restrictive
-- lists (do-not-call register and block list) that a manual dial consults,
-- with the tabulation that closes a lead blocked by each kind.

-- At most one row per group; a group without one reads the program's defaults.
-- The four windows are "days;hours;minutes" texts; flags are 'S'/'N'. The four
-- no-answer limits of manual calls are written outside the program.
CREATE TABLE IF NOT EXISTS dominiox.CONFGRUPOUSUARIO (
  id_GrupoUsuario INT NOT NULL PRIMARY KEY,
  cfg_Min_AGG_DiaHoraMin VARCHAR(20) NULL,
  cfg_Max_AGG_DiaHoraMin VARCHAR(20) NULL,
  cfg_Min_AGI_DiaHoraMin VARCHAR(20) NULL,
  cfg_Max_AGI_DiaHoraMin VARCHAR(20) NULL,
  cfg_Limite_AGI_Operador INT NULL,
  cfg_Liberar_Voltar_Auditoria CHAR(1) NULL,
  cfg_Ver_Lote_Planilha CHAR(1) NULL,
  cfg_Ver_Skill_Planilha CHAR(1) NULL,
  cfg_SegTempo_ExibirDeslogados INT NULL,
  cfg_Voltar_Livre_Apos_Pesquisa CHAR(1) NULL,
  cfg_Permite_Abrir_Pesquisa CHAR(1) NULL,
  cfg_SegTempo_PosChamada INT NULL,
  cfg_HabLimLigAvulsaPlanRecep CHAR(1) NULL,
  cfg_HabLimLigAvulsaPlanPred CHAR(1) NULL,
  cfg_HabLimLigAvulsaPlanPred_AGI CHAR(1) NULL,
  cfg_LimLigAvulsaPlanRecep INT NULL,
  cfg_LimLigAvulsaPlanPred INT NULL,
  cfg_LimLigAvulsaPlanPred_AGI INT NULL,
  cfg_fixo_naoatende_discando VARCHAR(20) NULL,
  cfg_fixo_naoatende_chamando VARCHAR(20) NULL,
  cfg_cel_naoatende_discando VARCHAR(20) NULL,
  cfg_cel_naoatende_chamando VARCHAR(20) NULL,
  CONSTRAINT fk_confgrupousuario_grupo FOREIGN KEY (id_GrupoUsuario) REFERENCES dominiox.GRUPOUSUARIO (id_GrupoUsuario)
) ENGINE=InnoDB;

-- Leads created by the group's operators: the lot that receives them, their
-- schedule kind and tabulation.
CREATE TABLE IF NOT EXISTS campanha_demo.ConfIncluirPlan (
  id_GrupoUsuario INT NOT NULL PRIMARY KEY,
  id_Ativo INT NOT NULL DEFAULT 1,
  id_Lote INT NULL,
  id_TipoAgenda INT NULL,
  id_Tabulacao INT NULL,
  CONSTRAINT fk_ConfIncluirPlan_Grupo FOREIGN KEY (id_GrupoUsuario) REFERENCES dominiox.GRUPOUSUARIO (id_GrupoUsuario),
  CONSTRAINT fk_ConfIncluirPlan_Ativo FOREIGN KEY (id_Ativo) REFERENCES universal.ATIVO (id_Ativo),
  CONSTRAINT fk_ConfIncluirPlan_Lote FOREIGN KEY (id_Lote) REFERENCES campanha_demo.Lote (id_Lote),
  CONSTRAINT fk_ConfIncluirPlan_TipoAgenda FOREIGN KEY (id_TipoAgenda) REFERENCES universal.TipoAgenda (id_TipoAgenda),
  CONSTRAINT fk_ConfIncluirPlan_Tabulacao FOREIGN KEY (id_Tabulacao) REFERENCES campanha_demo.Tabulacao (id_Tabulacao)
) ENGINE=InnoDB;

-- A lead whose post-call time ran out is tabulated with id_Tabulacao and,
-- for a scheduling tabulation, called again after cfg_AutoAgendar_DiaHoraMin.
CREATE TABLE IF NOT EXISTS campanha_demo.ConfPosChamadaExcedido (
  id_GrupoUsuario INT NOT NULL PRIMARY KEY,
  cfg_AutoAgendar_DiaHoraMin VARCHAR(20) NULL,
  id_Tabulacao INT NOT NULL,
  CONSTRAINT fk_ConfPosChamadaExcedido_Grupo FOREIGN KEY (id_GrupoUsuario)
    REFERENCES dominiox.GRUPOUSUARIO (id_GrupoUsuario),
  CONSTRAINT fk_ConfPosChamadaExcedido_Tabulacao FOREIGN KEY (id_Tabulacao)
    REFERENCES campanha_demo.Tabulacao (id_Tabulacao)
) ENGINE=InnoDB;

-- The skills whose leads the group serves.
CREATE TABLE IF NOT EXISTS campanha_demo.R_GrupoSkill (
  id_Skill INT NOT NULL,
  id_GrupoUsuario INT NOT NULL,
  PRIMARY KEY (id_GrupoUsuario, id_Skill),
  KEY ix_R_GrupoSkill_Skill (id_Skill),
  CONSTRAINT fk_R_GrupoSkill_Skill FOREIGN KEY (id_Skill) REFERENCES campanha_demo.Skill (id_Skill),
  CONSTRAINT fk_R_GrupoSkill_Grupo FOREIGN KEY (id_GrupoUsuario) REFERENCES dominiox.GRUPOUSUARIO (id_GrupoUsuario)
) ENGINE=InnoDB;

-- --- restrictive lists ---------------------------------------------------------

CREATE TABLE IF NOT EXISTS universal.TipoListaRestritiva (
  id_TipoListaRestritiva INT NOT NULL PRIMARY KEY,
  lsr_Desc VARCHAR(60) NOT NULL,
  lsr_Ordem INT NOT NULL DEFAULT 0
) ENGINE=InnoDB;
INSERT IGNORE INTO universal.TipoListaRestritiva (id_TipoListaRestritiva, lsr_Desc, lsr_Ordem) VALUES
  (1, 'PROCON', 1), (2, 'BLOCK-LIST', 2);

-- One entry: a phone (area code may be NULL) or a CPF/CNPJ, for one campaign
-- or, with a NULL campaign, for every campaign.
CREATE TABLE IF NOT EXISTS dominiox.LISTARESTRITIVA (
  id_ListaRestritiva BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_TipoListaRestritiva INT NOT NULL,
  id_Campanha INT NULL,
  res_DDD VARCHAR(3) NULL,
  res_Telefone VARCHAR(20) NULL,
  res_CPFCNPJ VARCHAR(20) NULL,
  id_Ativo INT NOT NULL DEFAULT 1,
  KEY ix_listarestritiva_telefone (res_Telefone, res_DDD),
  KEY ix_listarestritiva_documento (res_CPFCNPJ),
  KEY ix_listarestritiva_campanha (id_Campanha, id_TipoListaRestritiva),
  CONSTRAINT fk_listarestritiva_tipo FOREIGN KEY (id_TipoListaRestritiva)
    REFERENCES universal.TipoListaRestritiva (id_TipoListaRestritiva),
  CONSTRAINT fk_listarestritiva_campanha FOREIGN KEY (id_Campanha) REFERENCES dominiox.CAMPANHA (id_Campanha),
  CONSTRAINT fk_listarestritiva_ativo FOREIGN KEY (id_Ativo) REFERENCES universal.ATIVO (id_Ativo)
) ENGINE=InnoDB;

-- Per kind, the tabulation that closes a blocked lead of this campaign and
-- whether it closes the lead even when other phones are left.
CREATE TABLE IF NOT EXISTS campanha_demo.R_TipoListaRestritivaTabulacao (
  id_TipoListaRestritiva INT NOT NULL PRIMARY KEY,
  id_Tabulacao INT NOT NULL,
  lrt_FinalizaLead CHAR(1) NOT NULL DEFAULT 'N',
  CONSTRAINT fk_RTipoListaRestritivaTabulacao_Tipo FOREIGN KEY (id_TipoListaRestritiva)
    REFERENCES universal.TipoListaRestritiva (id_TipoListaRestritiva),
  CONSTRAINT fk_RTipoListaRestritivaTabulacao_Tabulacao FOREIGN KEY (id_Tabulacao)
    REFERENCES campanha_demo.Tabulacao (id_Tabulacao)
) ENGINE=InnoDB;
INSERT IGNORE INTO campanha_demo.R_TipoListaRestritivaTabulacao (id_TipoListaRestritiva, id_Tabulacao, lrt_FinalizaLead)
VALUES (1, 8, 'N'), (2, 9, 'N');
