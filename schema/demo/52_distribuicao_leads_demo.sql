-- A second lot of twenty demo leads for the predictive dialer, each with a
-- mobile in Belo Horizonte or Curitiba and its first history row.

INSERT INTO campanha_demo.Lote (id_Lote, id_Skill, lot_Data, lot_Desc, lot_Inicio, lot_Fim, id_Ativo, lot_Producao)
VALUES (2, 1, SYSDATE(), 'LOTE DEMO 2', '2024-01-01 00:00:00', '2099-12-31 23:59:59', 1, 'S');

-- Leads 21 to 40, in the second lot.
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

