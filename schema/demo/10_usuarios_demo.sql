-- Demo users, profiles and the demo campaign with its own database account.
-- Logins and passwords are listed in README.md.

INSERT INTO dominiox.PERFIL (id_Perfil, per_Desc, id_Ativo, per_Operador, per_SenhaSupervisor, per_SenhaAuditor) VALUES
  (1, 'ADMINISTRADOR', 1, 'N', 'S', 'S'),
  (2, 'SUPERVISOR', 1, 'N', 'S', 'N'),
  (3, 'OPERADOR', 1, 'S', 'N', 'N');

INSERT INTO dominiox.CAMPANHA (id_Campanha, camp_Desc, id_Ativo, camp_Inicio,
  camp_Hr_SegSex_Inicio, camp_Hr_SegSex_Fim, camp_Hr_Sabado_Inicio, camp_Hr_Sabado_Fim,
  camp_Hr_Domingo_Inicio, camp_Hr_Domingo_Fim,
  camp_HrDisc_SegSex_Inicio, camp_HrDisc_SegSex_Fim, camp_HrDisc_Sabado_Inicio, camp_HrDisc_Sabado_Fim,
  camp_HrDisc_Domingo_Inicio, camp_HrDisc_Domingo_Fim, camp_SenhaVNC) VALUES
  (1, 'Campanha Demo', 1, '2024-01-01 00:00:00',
   '08:00:00', '20:00:00', '09:00:00', '15:00:00', '00:00:00', '00:00:00',
   '08:00:00', '20:00:00', '09:00:00', '15:00:00', '00:00:00', '00:00:00', NULL);

INSERT INTO dominiox.USUARIO (id_Usuario, usu_DataCadastro, usu_Nome, usu_Login, usu_Senha, usu_DataSenha,
  usu_RedefinirSenha, id_Ativo, usu_AtualizaVersao, usu_Ramal, usu_SenhaRamal, usu_Teste, usu_Virtual, usu_Sistema) VALUES
  (1, SYSDATE(), 'ADMINISTRADOR DEMO', 'ADMIN', SHA2('admin123', 512), SYSDATE(), 'N', 1, 'N', '1001', '1001', 'N', 'N', 'N'),
  (2, SYSDATE(), 'SUPERVISOR DEMO', 'SUPERVISOR', SHA2('super123', 512), SYSDATE(), 'N', 1, 'N', '1002', '1002', 'N', 'N', 'N'),
  (3, SYSDATE(), 'OPERADOR UM', 'OPERADOR1', SHA2('oper123', 512), SYSDATE(), 'N', 1, 'N', '1003', '1003', 'N', 'N', 'N'),
  (4, SYSDATE(), 'OPERADOR DOIS', 'OPERADOR2', SHA2('oper123', 512), SYSDATE(), 'N', 1, 'N', '1004', '1004', 'N', 'N', 'N'),
  -- An operator who needs a release to enter, a virtual operator (a robot
  -- agent of the dialer) and an inactive user, so that the user lists show
  -- each kind.
  (5, SYSDATE(), 'OPERADOR TRES', 'OPERADOR3', SHA2('oper123', 512), SYSDATE(), 'N', 1, 'N', '1005', '1005', 'N', 'N', 'N'),
  (6, SYSDATE(), 'OPERADOR VIRTUAL', 'VIRTUAL1', 'X', SYSDATE(), 'S', 1, 'S', '1006', '1006', 'N', 'S', 'N'),
  (7, SYSDATE(), 'USUARIO INATIVO', 'INATIVO', 'X', SYSDATE(), 'S', 2, 'N', '1007', '1007', 'N', 'N', 'N')
-- User 1, the fixed administrator of the schema, becomes the demo's administrator.
ON DUPLICATE KEY UPDATE usu_DataCadastro = VALUES(usu_DataCadastro), usu_Nome = VALUES(usu_Nome),
  usu_Login = VALUES(usu_Login), usu_Senha = VALUES(usu_Senha), usu_DataSenha = VALUES(usu_DataSenha),
  usu_RedefinirSenha = VALUES(usu_RedefinirSenha), id_Ativo = VALUES(id_Ativo),
  usu_AtualizaVersao = VALUES(usu_AtualizaVersao), usu_Ramal = VALUES(usu_Ramal),
  usu_SenhaRamal = VALUES(usu_SenhaRamal), usu_Teste = VALUES(usu_Teste), usu_Virtual = VALUES(usu_Virtual),
  usu_Sistema = VALUES(usu_Sistema);

INSERT INTO dominiox.R_USUARIOCAMPANHA (id_Usuario, id_Campanha, usc_Principal, id_Perfil, id_Usuario_Supervisor) VALUES
  (1, 1, 'S', 1, NULL),
  (2, 1, 'S', 2, NULL),
  (3, 1, 'S', 3, 2),
  (4, 1, 'S', 3, 2),
  (5, 1, 'N', 3, 2),
  (6, 1, 'S', 3, 2);

INSERT INTO dominiox.GRUPOUSUARIO (id_GrupoUsuario, id_Campanha, grp_Desc, grp_Ordem, id_Ativo) VALUES
  (1, 1, 'GRUPO DEMO', 1, 1);

INSERT INTO dominiox.R_USUARIOGRUPO (id_Usuario, id_GrupoUsuario) VALUES (3, 1), (4, 1);

-- The campaign's own database account: data rights on the three schemas and
-- the routines of the domain schema, nothing else.
CREATE USER IF NOT EXISTS 'camp_demo'@'localhost' IDENTIFIED BY 'CampDemo#2024';
CREATE USER IF NOT EXISTS 'camp_demo'@'127.0.0.1' IDENTIFIED BY 'CampDemo#2024';
GRANT SELECT, INSERT, UPDATE, DELETE, EXECUTE, CREATE TEMPORARY TABLES ON universal.* TO 'camp_demo'@'localhost', 'camp_demo'@'127.0.0.1';
GRANT SELECT, INSERT, UPDATE, DELETE, EXECUTE, CREATE TEMPORARY TABLES ON dominiox.* TO 'camp_demo'@'localhost', 'camp_demo'@'127.0.0.1';
GRANT SELECT, INSERT, UPDATE, DELETE, EXECUTE, CREATE TEMPORARY TABLES ON campanha_demo.* TO 'camp_demo'@'localhost', 'camp_demo'@'127.0.0.1';

INSERT INTO dominiox.CAMPANHABANCO (id_CampanhaBanco, id_Campanha, ban_HostName, ban_DataBase, ban_Usuario, ban_Senha,
  ban_SchemaComum, ban_SchemaDominio, ban_SchemaCamp) VALUES
  (1, 1, '127.0.0.1', 'dominiox', 'camp_demo', 'CampDemo#2024', 'universal', 'dominiox', 'campanha_demo');

-- New users get the extensions after the demo's own.
SELECT SETVAL(dominiox.SQ_RAMAL, 1100);
