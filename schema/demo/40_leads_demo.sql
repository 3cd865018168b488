-- Demo leads: one skill and one lot of the demo campaign with twenty active
-- leads, each with its customer, address and one or two phones, so that the
-- simulator's predictive dialer has calls to give the demo operators.

INSERT INTO campanha_demo.Skill (id_Skill, skl_Desc) VALUES (1, 'SKILL DEMO');

INSERT INTO campanha_demo.Lote (id_Lote, id_Skill, lot_Data, lot_Desc, lot_Inicio, lot_Fim, id_Ativo, lot_Producao)
VALUES (1, 1, SYSDATE(), 'LOTE DEMO', '2024-01-01 00:00:00', '2099-12-31 23:59:59', 1, 'S');

-- Leads 1 to 20: situation active (2), imported (1) by the administrator.
INSERT INTO campanha_demo.Planilha (id_Planilha, id_Campanha, id_Lote, id_OrigemPlanilha, id_SituacaoPlanilha,
  id_Usuario_SituacaoPlanilha, plan_DataSituacaoPlanilha, plan_DataImportacao)
WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
SELECT i, 1, 1, 1, 2, 1, SYSDATE(), SYSDATE() FROM n;

INSERT INTO campanha_demo.CRMPlanilha (id_Planilha, crm_Codigo, crm_Nome, crm_CpfCnpj, crm_Email, crm_Obs)
WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
SELECT i, CONCAT('DEMO-', LPAD(i, 4, '0')),
       CONCAT(ELT(1 + (i - 1) % 10, 'ANA', 'BRUNO', 'CARLA', 'DIEGO', 'ELISA', 'FÁBIO', 'GISELE', 'HUGO', 'IARA', 'JOÃO'),
              ' ', ELT(1 + (i - 1) DIV 10, 'SOUZA', 'LIMA')),
       LPAD(10000000000 + i * 7919, 11, '0'),
       CONCAT('cliente', i, '@exemplo.com.br'),
       'Cliente de demonstração.'
  FROM n;

INSERT INTO campanha_demo.CRMEndereco (id_Planilha, end_Logradouro, end_Numero, end_Bairro, end_Cidade, end_UF, end_CEP)
WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
SELECT i, 'RUA DAS FLORES', CAST(10 * i AS CHAR), 'CENTRO',
       IF(i % 2 = 0, 'SÃO PAULO', 'RIO DE JANEIRO'), IF(i % 2 = 0, 'SP', 'RJ'), IF(i % 2 = 0, '01000-000', '20000-000')
  FROM n;

-- A mobile for every lead, a landline for every third one.
INSERT INTO campanha_demo.R_TelefonePlanilha (id_Planilha, id_Telefone, id_StatusTelefone, ptel_Sequencia)
WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
SELECT i, dominiox.novoTelefone(IF(i % 2 = 0, 11, 21), CONCAT('9', LPAD(80000000 + i, 8, '0')), NULL), 1, 1 FROM n
UNION ALL
SELECT i, dominiox.novoTelefone(IF(i % 2 = 0, 11, 21), LPAD(30000000 + i, 8, '0'), NULL), 1, 2 FROM n WHERE i % 3 = 0;

-- Each lead's first history row (imported, not tabulated, new); the database
-- points the lead at it.
INSERT INTO campanha_demo.HistoricoTab (id_Planilha, id_OrigemTabulacao, his_DataEvento, his_DataLancamento,
  id_Usuario_Lancamento, id_Usuario, id_Tabulacao, id_TipoAgenda, his_TabInicial, id_Lote)
WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
SELECT i, 1, SYSDATE(), SYSDATE(), 1, 1, 1, 1, 'S', 1 FROM n;

-- New leads drawn by the program start after the demo ones.
SELECT SETVAL(campanha_demo.SQ_ID_PLANILHA, 100);
