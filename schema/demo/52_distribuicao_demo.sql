-- What the demo's predictive dialer takes: a second lot of twenty leads, the
-- dimensions lot, area code, schedule kind, tabulation and phone kind (this
-- one matched by each item's own condition), the demo group working every
-- item of each, and its shares of new, new-dialled and group-scheduled leads
-- with individual schedules on. A supervisor who unselects a lot in "Filtros
-- de Discagem" sees the dialer stop calling its leads.

INSERT INTO campanha_demo.Lote (id_Lote, id_Skill, lot_Data, lot_Desc, lot_Inicio, lot_Fim, id_Ativo, lot_Producao)
VALUES (2, 1, SYSDATE(), 'LOTE DEMO 2', '2024-01-01 00:00:00', '2099-12-31 23:59:59', 1, 'S');

-- Leads 21 to 40, in the second lot, each with a mobile in Belo Horizonte or
-- Curitiba and its first history row.
INSERT INTO campanha_demo.Planilha (id_Planilha, id_Campanha, id_Lote, id_OrigemPlanilha, id_SituacaoPlanilha,
  id_Usuario_SituacaoPlanilha, plan_DataSituacaoPlanilha, plan_DataImportacao)
WITH RECURSIVE n (i) AS (SELECT 21 UNION ALL SELECT i + 1 FROM n WHERE i < 40)
SELECT i, 1, 2, 1, 2, 1, SYSDATE(), SYSDATE() FROM n;

INSERT INTO campanha_demo.CRMPlanilha (id_Planilha, crm_Codigo, crm_Nome, crm_CpfCnpj, crm_Email, crm_Obs)
WITH RECURSIVE n (i) AS (SELECT 21 UNION ALL SELECT i + 1 FROM n WHERE i < 40)
SELECT i, CONCAT('DEMO-', LPAD(i, 4, '0')),
       CONCAT(ELT(1 + (i - 1) % 10, 'LUCAS', 'MARIA', 'NELSON', 'OLGA', 'PAULO', 'RITA', 'SAULO', 'TÂNIA', 'ULISSES', 'VERA'),
              ' ', ELT(1 + (i - 21) DIV 10, 'COSTA', 'PEREIRA')),
       LPAD(20000000000 + i * 7919, 11, '0'),
       CONCAT('cliente', i, '@exemplo.com.br'),
       'Cliente de demonstração do segundo lote.'
  FROM n;

INSERT INTO campanha_demo.R_TelefonePlanilha (id_Planilha, id_Telefone, id_StatusTelefone, ptel_Sequencia)
WITH RECURSIVE n (i) AS (SELECT 21 UNION ALL SELECT i + 1 FROM n WHERE i < 40)
SELECT i, dominiox.novoTelefone(IF(i % 2 = 0, 31, 41), CONCAT('9', LPAD(70000000 + i, 8, '0')), NULL), 1, 1 FROM n;

INSERT INTO campanha_demo.HistoricoTab (id_Planilha, id_OrigemTabulacao, his_DataEvento, his_DataLancamento,
  id_Usuario_Lancamento, id_Usuario, id_Tabulacao, id_TipoAgenda, his_TabInicial, id_Lote)
WITH RECURSIVE n (i) AS (SELECT 21 UNION ALL SELECT i + 1 FROM n WHERE i < 40)
SELECT i, 1, SYSDATE(), SYSDATE(), 1, 1, 1, 1, 'S', 2 FROM n;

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
