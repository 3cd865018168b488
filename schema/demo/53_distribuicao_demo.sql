-- What the demo's predictive dialer takes: the dimensions lot, area code,
-- schedule kind, tabulation and phone kind (this one matched by each item's
-- own condition), the demo group working every item of each (every lot the
-- campaign has when this is loaded), and its shares of new, new-dialled and
-- group-scheduled leads with individual schedules on. A supervisor who
-- unselects a lot in "Filtros de Discagem" sees the dialer stop calling its
-- leads. bench/gerar_campanha.sh loads it too, over its generated lots.

-- The dimensions, in the order the screens show them.
INSERT INTO dominiox.Distribuicao (id_Distribuicao, dis_Desc, dis_SQL, dis_TabelaAlias, dis_Field_ChaveID,
  dis_Field_Desc, dis_Field_CondicaoFixa, dis_DescartarTudoSelecionado, dis_Lote, id_Campanha) VALUES
  (1, 'Lotes', 'Select L.id_Lote, L.lot_Desc From <%CAMP>.Lote L Where L.id_Ativo = 1 Order By L.id_Lote',
   'LOTE', 'id_Lote', 'lot_Desc', NULL, 'S', 'S', 1),
  (2, 'DDD', 'Select D.id_DDD, D.ddd_Desc From <%COMUM>.DDD D Order By D.id_DDD',
   'DDD', 'id_DDD', 'ddd_Desc', NULL, 'S', 'N', NULL),
  (3, 'Tipo de Agenda',
   'Select T.id_TipoAgenda, T.age_Desc From <%COMUM>.TipoAgenda T Where T.id_TipoAgenda In (1, 2, 3) Order By T.id_TipoAgenda',
   'HISTORICOTAB', 'id_TipoAgenda', 'age_Desc', NULL, 'S', 'N', NULL),
  (4, 'Tabulação',
   'Select T.id_Tabulacao, Concat(T.tab_Sigla, '' - '', T.tab_Desc) tab_DescGeral From <%CAMP>.Tabulacao T Where T.id_Ativo = 1 Order By T.id_Tabulacao',
   'TABULACAO', 'id_Tabulacao', 'tab_DescGeral', NULL, 'S', 'N', 1),
  (5, 'Tipo de Telefone',
   'Select 1 id_TipoTelefone, ''CELULAR'' tip_Desc, ''Telefone.tel_Movel = ''''S'''''' tip_Condicao Union All Select 2, ''FIXO'', ''Telefone.tel_Movel <> ''''S'''''' ',
   'TELEFONE', 'id_TipoTelefone', 'tip_Desc', 'tip_Condicao', 'S', 'N', NULL);

INSERT INTO campanha_demo.R_Distribuicao (id_Distribuicao, dis_Ordem, id_Ativo) VALUES
  (1, 1, 1), (2, 2, 1), (3, 3, 1), (4, 4, 1), (5, 5, 1);

-- The demo group works every item.
INSERT INTO campanha_demo.SelecaoDistribuicao (id_Distribuicao, id_GrupoUsuario, sel_ChaveID, sel_Selecionado)
SELECT 1, 1, id_Lote, 'S' FROM campanha_demo.Lote
UNION ALL SELECT 2, 1, id_DDD, 'S' FROM universal.DDD
UNION ALL SELECT 3, 1, id_TipoAgenda, 'S' FROM universal.TipoAgenda WHERE id_TipoAgenda IN (1, 2, 3)
UNION ALL SELECT 4, 1, id_Tabulacao, 'S' FROM campanha_demo.Tabulacao
UNION ALL SELECT 5, 1, 1, 'S' UNION ALL SELECT 5, 1, 2, 'S';

INSERT INTO dominiox.FiltroTipoAgenda (id_GrupoUsuario, id_TipoAgenda, fil_Percentual, fil_Ordem) VALUES
  (1, 1, 60, 1), (1, 2, 30, 2), (1, 3, 10, 3), (1, 4, 1, 999);

-- The demo dials at any hour of any day, so that it can be tried whenever.
UPDATE dominiox.CAMPANHA
   SET camp_HrDisc_SegSex_Inicio = '00:00:00', camp_HrDisc_SegSex_Fim = '23:59:59',
       camp_HrDisc_Sabado_Inicio = '00:00:00', camp_HrDisc_Sabado_Fim = '23:59:59',
       camp_HrDisc_Domingo_Inicio = '00:00:00', camp_HrDisc_Domingo_Fim = '23:59:59'
 WHERE id_Campanha = 1;

-- The demo group's stock: reloaded up to ten leads when it falls to four.
INSERT INTO dominiox.ConfGrupoUsuarioPreditivo (id_GrupoUsuario, pred_Estoque_Min, pred_Estoque_Max) VALUES (1, 4, 10);
