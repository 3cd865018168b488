-- Demo telephony: the PABX simulator on loopback (scripts/run starts it on
-- 127.0.0.2, port 5090, with its SIP registrar on 127.0.0.2:5060; the
-- operator's softphone then listens on 127.0.0.1:5060, the address the
-- simulator sees the console connect from), one route, a predictive and a manual DID of the demo campaign
-- granted to the demo group, working hours covering the whole day every day,
-- and pauses linked to the campaign.

INSERT INTO dominiox.PABX (id_PABX, pbx_Desc, pbx_IP, pbx_Porta) VALUES (1, 'PABX DEMO (SIMULADOR)', '127.0.0.2', '5090');

INSERT INTO dominiox.ROTA (id_Rota, id_PABX, rot_Numero, rot_Desc, id_Ativo) VALUES (1, 1, 1, 'ROTA DEMO', 1);

INSERT INTO dominiox.DID (id_DID, id_Campanha, did_Numero, id_TipoDiscagem, id_Rota) VALUES
  (1, 1, '4000', 2, 1),
  (2, 1, '4001', 1, 1);

INSERT INTO dominiox.R_GRUPOUSUARIODID (id_GrupoUsuario, id_DID, grpd_Ordem, id_Ativo) VALUES
  (1, 1, 0, 1),
  (1, 2, 1, 1);

-- Open all day, every day (the end of a day is exclusive).
UPDATE dominiox.CAMPANHA SET
  camp_Hr_SegSex_Inicio = '00:00:00', camp_Hr_SegSex_Fim = '23:59:59',
  camp_Hr_Sabado_Inicio = '00:00:00', camp_Hr_Sabado_Fim = '23:59:59',
  camp_Hr_Domingo_Inicio = '00:00:00', camp_Hr_Domingo_Fim = '23:59:59'
WHERE id_Campanha = 1;

INSERT INTO dominiox.HORARIOOPERADOR (id_Horario, hr_Desc, hr_Inicio, hr_Fim, hr_SegSex, hr_Sabado, hr_Domingo,
  hr_Seg_LogarAntecipado, hr_Seg_TentForaHorario, id_Ativo) VALUES
  (1, 'DIA INTEIRO', '00:00', '23:59', 'S', 'S', 'S', 0, 30, 1);

UPDATE dominiox.USUARIO SET id_Horario_SegSex = 1, id_Horario_Sabado = 1, id_Horario_Domingo = 1
WHERE id_Usuario IN (3, 4);

INSERT INTO dominiox.PAUSA (id_Pausa, psa_Desc, id_TipoPausa, psa_SegTempo, psa_DecrementarTempo, id_Ativo,
  psa_SegTravarTela_DEF, psa_SegMinimoPausado_DEF, psa_SomenteSupervisor_DEF, psa_OperDespausa_DEF,
  psa_OperDespausaAtrasado_DEF) VALUES
  (1, 'CAFÉ', 2, 600, 'S', 1, 0, 60, 'N', 'S', 'S'),
  (2, 'ALMOÇO', 2, 3600, 'S', 1, 0, 0, 'N', 'S', 'N'),
  (3, 'TREINAMENTO', 1, NULL, 'N', 1, 0, 0, 'N', 'S', 'S'),
  (4, 'FEEDBACK', 1, NULL, 'N', 1, 0, 0, 'S', 'N', 'N');

INSERT INTO dominiox.PAUSACAMPANHA (id_PausaCampanha, id_Pausa, id_Campanha, id_GrupoUsuario, psc_Visivel,
  psc_UsarConfDefault, psc_Ordem) VALUES
  (1, 1, 1, NULL, 'S', 'S', 0),
  (2, 2, 1, NULL, 'S', 'S', 1),
  (3, 3, 1, NULL, 'S', 'S', 2),
  (4, 4, 1, NULL, 'S', 'S', 3);

-- How the demo domain treats its call results, and the SIP outcomes that
-- map to them (the telecom lists of the administration console).
INSERT INTO dominiox.ConfStatusLigacao (id_StatusLigacao, sta_Permite_Tentativas, sta_Permite_Agendamento,
  sta_ExibirRelatorio) VALUES
  (1, 'N', 'S', 'S'), (2, 'S', 'S', 'S'), (3, 'S', 'S', 'S'), (5, 'S', 'N', 'S'), (6, 'S', 'N', 'N');
INSERT INTO dominiox.SipResponse (SIP_NUMERO, SIP_DESC, SIP_CAUSE, SIP_CAUSEDESC, ID_PRESTADORA, id_StatusLigacao) VALUES
  (200, 'OK', '16', 'Normal call clearing', NULL, 1),
  (404, 'Not Found', '1', 'Unallocated number', NULL, 4),
  (480, 'Temporarily Unavailable', '18', 'No user responding', NULL, 3),
  (486, 'Busy Here', '17', 'User busy', NULL, 2),
  (487, 'Request Terminated', NULL, NULL, NULL, 3),
  (503, 'Service Unavailable', '34', 'No circuit available', NULL, 6);

-- More rows for the registry screens: a spare route no longer used, and
-- working periods for day shifts (one of them retired).
INSERT INTO dominiox.ROTA (id_Rota, id_PABX, rot_Numero, rot_Desc, id_Ativo) VALUES (2, 1, 2, 'ROTA RESERVA', 2);
INSERT INTO dominiox.HORARIOOPERADOR (id_Horario, hr_Desc, hr_Inicio, hr_Fim, hr_SegSex, hr_Sabado, hr_Domingo,
  hr_Seg_LogarAntecipado, hr_Seg_TentForaHorario, id_Ativo) VALUES
  (2, '08:00hrs até 14:00hrs', '08:00', '14:00', 'S', 'S', 'N', 300, 30, 1),
  (3, '14:00hrs até 20:00hrs', '14:00', '20:00', 'S', 'N', 'N', 300, 30, 1),
  (4, '22:00hrs até 06:00hrs', '22:00', '06:00', 'S', 'N', 'N', 0, 30, 2);

-- The program's own version, switched on for the administration console and
-- for the demo campaign: users who check for updates at login (new users do
-- by default) find the version they run and go on.
INSERT INTO universal.VERSAOSISTEMA (id_VersaoSistema, ver_Numero) VALUES (1, '1.0.0.1');
INSERT INTO dominiox.VERSAOADM (id_VersaoSistema, id_Ativo) VALUES (1, 1);
INSERT INTO dominiox.VERSAOOPERACAO (id_VersaoSistema, id_Campanha, id_Ativo) VALUES (1, 1, 1);
