-- Who may use the program and how: activity lookup, operators' working
-- hours, users, access profiles, campaigns, the profile of each user in each
-- campaign, each campaign's database account, and the operational groups
-- with their members.

CREATE TABLE IF NOT EXISTS universal.ATIVO (
  id_Ativo INT NOT NULL PRIMARY KEY,
  at_Desc VARCHAR(20) NOT NULL
) ENGINE=InnoDB;

INSERT IGNORE INTO universal.ATIVO (id_Ativo, at_Desc) VALUES (1, 'ATIVO'), (2, 'INATIVO');

CREATE TABLE IF NOT EXISTS dominiox.HORARIOOPERADOR (
  id_Horario INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  hr_Desc VARCHAR(100) NOT NULL,
  hr_Inicio VARCHAR(5) NOT NULL,
  hr_Fim VARCHAR(5) NOT NULL,
  hr_SegSex CHAR(1) NOT NULL DEFAULT 'N',
  hr_Sabado CHAR(1) NOT NULL DEFAULT 'N',
  hr_Domingo CHAR(1) NOT NULL DEFAULT 'N',
  hr_Seg_LogarAntecipado INT NOT NULL DEFAULT 0,
  hr_Seg_TentForaHorario INT NOT NULL DEFAULT 30,
  id_Ativo INT NOT NULL DEFAULT 1,
  CONSTRAINT fk_horariooperador_ativo FOREIGN KEY (id_Ativo) REFERENCES universal.ATIVO (id_Ativo)
) ENGINE=InnoDB;

-- usu_Senha: SHA-512 of the password as 128 lower-case hexadecimal digits;
-- 'X' (no digest at all) until a password is set.
CREATE TABLE IF NOT EXISTS dominiox.USUARIO (
  id_Usuario INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  usu_DataCadastro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  usu_Nome VARCHAR(100) NOT NULL,
  usu_CPF VARCHAR(14) NULL,
  usu_Email VARCHAR(100) NULL,
  usu_Login VARCHAR(50) NOT NULL,
  usu_Senha VARCHAR(128) NOT NULL DEFAULT 'X',
  usu_DataSenha DATETIME NULL,
  usu_RedefinirSenha CHAR(1) NOT NULL DEFAULT 'S',
  id_Ativo INT NOT NULL DEFAULT 1,
  usu_AtualizaVersao CHAR(1) NOT NULL DEFAULT 'N',
  id_Horario_SegSex INT NULL,
  id_Horario_Sabado INT NULL,
  id_Horario_Domingo INT NULL,
  usu_Ramal VARCHAR(20) NULL,
  usu_SenhaRamal VARCHAR(20) NULL,
  usu_Teste CHAR(1) NOT NULL DEFAULT 'N',
  usu_Virtual CHAR(1) NOT NULL DEFAULT 'N',
  usu_Sistema CHAR(1) NOT NULL DEFAULT 'N',
  -- One user per login (compared without regard to case), held by the
  -- database even when two saves pass the program's check at once.
  UNIQUE KEY uk_usuario_login (usu_Login),
  KEY ix_usuario_nome (usu_Nome),
  CONSTRAINT fk_usuario_ativo FOREIGN KEY (id_Ativo) REFERENCES universal.ATIVO (id_Ativo),
  CONSTRAINT fk_usuario_horario_segsex FOREIGN KEY (id_Horario_SegSex) REFERENCES dominiox.HORARIOOPERADOR (id_Horario),
  CONSTRAINT fk_usuario_horario_sabado FOREIGN KEY (id_Horario_Sabado) REFERENCES dominiox.HORARIOOPERADOR (id_Horario),
  CONSTRAINT fk_usuario_horario_domingo FOREIGN KEY (id_Horario_Domingo) REFERENCES dominiox.HORARIOOPERADOR (id_Horario)
) ENGINE=InnoDB;

-- The fixed users that automatic processes write as the authors of rows:
-- the administrator (1), the web service (10), the dialer (11), the import
-- (12) and "not informed" (13). System accounts: no password works, no
-- screen lists them, and the program never deletes them. An installation
-- may make user 1 its first administrator (the demo data does).
INSERT IGNORE INTO dominiox.USUARIO (id_Usuario, usu_Nome, usu_Login, usu_Senha, usu_RedefinirSenha, usu_Sistema) VALUES
  (1, 'ADMINISTRADOR', 'SISTEMA_ADMINISTRADOR', 'X', 'S', 'S'),
  (10, 'WEB SERVICE', 'SISTEMA_WEBSERVICE', 'X', 'S', 'S'),
  (11, 'DISCADOR', 'SISTEMA_DISCADOR', 'X', 'S', 'S'),
  (12, 'IMPORTAÇÃO', 'SISTEMA_IMPORTACAO', 'X', 'S', 'S'),
  (13, 'NÃO INFORMADO', 'SISTEMA_NAOINFORMADO', 'X', 'S', 'S');

CREATE TABLE IF NOT EXISTS dominiox.PERFIL (
  id_Perfil INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  per_Desc VARCHAR(60) NOT NULL,
  id_Ativo INT NOT NULL DEFAULT 1,
  per_Operador CHAR(1) NOT NULL DEFAULT 'N',
  per_SenhaSupervisor CHAR(1) NOT NULL DEFAULT 'N',
  per_SenhaAuditor CHAR(1) NOT NULL DEFAULT 'N',
  CONSTRAINT fk_perfil_ativo FOREIGN KEY (id_Ativo) REFERENCES universal.ATIVO (id_Ativo)
) ENGINE=InnoDB;

-- Hours are "hh:mm:ss" texts; camp_Hr_* are the working hours, camp_HrDisc_*
-- the dialling hours, per day kind.
CREATE TABLE IF NOT EXISTS dominiox.CAMPANHA (
  id_Campanha INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  camp_Desc VARCHAR(100) NOT NULL,
  id_Ativo INT NOT NULL DEFAULT 1,
  camp_Inicio DATETIME NULL,
  camp_Hr_SegSex_Inicio VARCHAR(8) NULL,
  camp_Hr_SegSex_Fim VARCHAR(8) NULL,
  camp_Hr_Sabado_Inicio VARCHAR(8) NULL,
  camp_Hr_Sabado_Fim VARCHAR(8) NULL,
  camp_Hr_Domingo_Inicio VARCHAR(8) NULL,
  camp_Hr_Domingo_Fim VARCHAR(8) NULL,
  camp_HrDisc_SegSex_Inicio VARCHAR(8) NULL,
  camp_HrDisc_SegSex_Fim VARCHAR(8) NULL,
  camp_HrDisc_Sabado_Inicio VARCHAR(8) NULL,
  camp_HrDisc_Sabado_Fim VARCHAR(8) NULL,
  camp_HrDisc_Domingo_Inicio VARCHAR(8) NULL,
  camp_HrDisc_Domingo_Fim VARCHAR(8) NULL,
  camp_SenhaVNC VARCHAR(50) NULL,
  CONSTRAINT fk_campanha_ativo FOREIGN KEY (id_Ativo) REFERENCES universal.ATIVO (id_Ativo)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS dominiox.R_USUARIOCAMPANHA (
  id_Usuario INT NOT NULL,
  id_Campanha INT NOT NULL,
  usc_Principal CHAR(1) NOT NULL DEFAULT 'N',
  id_Perfil INT NOT NULL,
  id_Usuario_Supervisor INT NULL,
  PRIMARY KEY (id_Usuario, id_Campanha),
  KEY ix_rusuariocampanha_campanha (id_Campanha),
  CONSTRAINT fk_rusuariocampanha_usuario FOREIGN KEY (id_Usuario) REFERENCES dominiox.USUARIO (id_Usuario),
  CONSTRAINT fk_rusuariocampanha_campanha FOREIGN KEY (id_Campanha) REFERENCES dominiox.CAMPANHA (id_Campanha),
  CONSTRAINT fk_rusuariocampanha_perfil FOREIGN KEY (id_Perfil) REFERENCES dominiox.PERFIL (id_Perfil),
  CONSTRAINT fk_rusuariocampanha_supervisor FOREIGN KEY (id_Usuario_Supervisor) REFERENCES dominiox.USUARIO (id_Usuario)
) ENGINE=InnoDB;

-- The database account every connection switches to after a login in the
-- campaign. ban_HostName is informative: the server comes from the settings file.
CREATE TABLE IF NOT EXISTS dominiox.CAMPANHABANCO (
  id_CampanhaBanco INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_Campanha INT NOT NULL,
  ban_HostName VARCHAR(100) NULL,
  ban_DataBase VARCHAR(64) NOT NULL,
  ban_Usuario VARCHAR(80) NOT NULL,
  ban_Senha VARCHAR(100) NOT NULL,
  ban_SchemaComum VARCHAR(64) NOT NULL,
  ban_SchemaDominio VARCHAR(64) NOT NULL,
  ban_SchemaCamp VARCHAR(64) NOT NULL,
  KEY ix_campanhabanco_campanha (id_Campanha),
  CONSTRAINT fk_campanhabanco_campanha FOREIGN KEY (id_Campanha) REFERENCES dominiox.CAMPANHA (id_Campanha)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS dominiox.GRUPOUSUARIO (
  id_GrupoUsuario INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_Campanha INT NOT NULL,
  grp_Desc VARCHAR(100) NOT NULL,
  grp_Ordem INT NOT NULL DEFAULT 0,
  id_Ativo INT NOT NULL DEFAULT 1,
  KEY ix_grupousuario_campanha (id_Campanha, grp_Ordem),
  CONSTRAINT fk_grupousuario_campanha FOREIGN KEY (id_Campanha) REFERENCES dominiox.CAMPANHA (id_Campanha),
  CONSTRAINT fk_grupousuario_ativo FOREIGN KEY (id_Ativo) REFERENCES universal.ATIVO (id_Ativo)
) ENGINE=InnoDB;

-- id_URA_OperVirtual: the IVR a virtual operator runs.
CREATE TABLE IF NOT EXISTS dominiox.R_USUARIOGRUPO (
  id_Usuario INT NOT NULL,
  id_GrupoUsuario INT NOT NULL,
  id_URA_OperVirtual INT NULL,
  PRIMARY KEY (id_Usuario, id_GrupoUsuario),
  KEY ix_rusuariogrupo_grupo (id_GrupoUsuario),
  CONSTRAINT fk_rusuariogrupo_usuario FOREIGN KEY (id_Usuario) REFERENCES dominiox.USUARIO (id_Usuario),
  CONSTRAINT fk_rusuariogrupo_grupo FOREIGN KEY (id_GrupoUsuario) REFERENCES dominiox.GRUPOUSUARIO (id_GrupoUsuario)
) ENGINE=InnoDB;
