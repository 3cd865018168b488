-- Demo retry profile: a busy line is tried again in 30 minutes, then in an
-- hour, then in two; no answer in an hour, then the next day; an answering
-- machine is not rescheduled but gives the phone up after three in a row.
-- It is the demo campaign's default for every schedule kind group.

UPDATE dominiox.ConfStatusLigacao SET id_PrioridadeAgendamento = 2 WHERE id_StatusLigacao = 2;
UPDATE dominiox.ConfStatusLigacao SET id_PrioridadeAgendamento = 3 WHERE id_StatusLigacao IN (1, 3);

INSERT INTO dominiox.PerfilRenitencia (id_PerfilRenitencia, ren_Desc, id_Ativo) VALUES
  (1, 'PADRÃO DEMO', 1);

INSERT INTO dominiox.PerfilRenitenciaItem (id_PerfilRenitencia, id_StatusLigacao, id_Ativo, ren_Agendar1,
  ren_Agendar2, ren_Agendar3, ren_CiclaTelefone, id_PrioridadeAgendamento, ren_QtdeMax) VALUES
  (1, 2, 1, '0;0;30', '0;1;0', '0;2;0', 'S', 2, 5),
  (1, 3, 1, '0;1;0', '1;0;0', NULL, 'S', 3, 4),
  (1, 5, 1, NULL, NULL, NULL, 'N', NULL, 3);

INSERT INTO campanha_demo.Renitencia (id_TipoAgenda, id_Skill, id_PerfilRenitencia) VALUES
  (1, NULL, 1), (3, NULL, 1), (4, NULL, 1);
