-- Demo catalogue of the demo campaign: categories, their tabulations, the
-- attendance statuses an operator gives a phone, and the audit script of the
-- demo skill. Identifiers start above the system rows.

INSERT INTO campanha_demo.Categoria (id_Categoria, cat_Desc, cat_Ordem, id_TipoCategoria, id_TipoAuditoria,
  id_StatusSucesso, cat_Contatado, cat_Contatado_Efetivo, cat_Sistema) VALUES
  (10, 'AGENDAMENTO', 1, 1, NULL, NULL, 'S', 'N', 'N'),
  (11, 'VENDA', 2, 11, 1, 1, 'S', 'S', 'N'),
  (12, 'RECUSA', 3, 12, NULL, NULL, 'S', 'S', 'N'),
  (13, 'OUTROS', 4, 10, NULL, NULL, 'N', 'N', 'N');

-- Visible for imported leads, inbound calls, leads opened from the search and
-- re-record requests, except where a context makes no sense. One is no longer
-- offered (inactive).
INSERT INTO campanha_demo.Tabulacao (id_Tabulacao, id_Categoria, tab_Sigla, tab_Desc, tab_Visivel_Importado,
  tab_Visivel_Receptivo, tab_Visivel_ReceptivoPesq, tab_Visivel_Regrava, id_TipoAgenda, id_Ativo, tab_Sistema) VALUES
  (100, 10, 'RET', 'RETORNAR MAIS TARDE', 'S', 'S', 'S', 'S', NULL, 1, 'N'),
  (101, 10, 'CPR', 'CLIENTE PEDIU RETORNO', 'S', 'S', 'S', 'S', 4, 1, 'N'),
  (102, 10, 'DAU', 'DECISOR AUSENTE', 'S', 'N', 'S', 'N', 3, 1, 'N'),
  (110, 11, 'VEN', 'VENDA REALIZADA', 'S', 'S', 'S', 'S', NULL, 1, 'N'),
  (111, 11, 'VIN', 'VENDA POR INDICAÇÃO', 'S', 'S', 'S', 'S', NULL, 1, 'N'),
  (120, 12, 'NTI', 'NÃO TEM INTERESSE', 'S', 'S', 'S', 'S', NULL, 1, 'N'),
  (121, 12, 'JPP', 'JÁ POSSUI O PRODUTO', 'S', 'S', 'S', 'S', NULL, 1, 'N'),
  (122, 12, 'ACA', 'ACHOU CARO', 'S', 'S', 'S', 'S', NULL, 1, 'N'),
  (130, 13, 'NNP', 'NÚMERO NÃO PERTENCE', 'S', 'N', 'S', 'N', NULL, 1, 'N'),
  (131, 13, 'PNL', 'PEDIU PARA NÃO LIGAR', 'S', 'S', 'S', 'N', NULL, 1, 'N'),
  (132, 13, 'PEN', 'PROMOÇÃO ENCERRADA', 'S', 'S', 'S', 'N', NULL, 2, 'N');

INSERT INTO campanha_demo.StatusAtendimento (id_StatusAtendimento, sta_Desc, id_TipoStatusAtendimento,
  sta_PriorizarTelefone, sta_ReiniciarTentativas, sta_Ordem, id_Ativo, sta_Sistema) VALUES
  (10, 'CONTATO COM CLIENTE', 1, 'S', 'N', 1, 1, 'N'),
  (11, 'AUSENTE', 2, 'N', 'N', 2, 1, 'N'),
  (12, 'FALHA NO ATENDIMENTO', 3, 'N', 'N', 3, 1, 'N'),
  (13, 'NÚMERO ERRADO', 4, 'N', 'N', 4, 1, 'N'),
  (14, 'SECRETÁRIA ELETRÔNICA', 3, 'N', 'S', 5, 2, 'N');

INSERT INTO campanha_demo.ScriptAuditoria (id_ScriptAuditoria, scr_Desc, scr_Script, id_Ativo) VALUES
  (1, 'CONFIRMAÇÃO DE VENDA', CONCAT(
    '<p><b>Confirmação da contratação</b></p>',
    '<p>Sr(a). cliente, esta ligação está sendo gravada para sua segurança.</p>',
    '<ol><li>Confirma seu nome completo e CPF?</li>',
    '<li>Confirma o endereço de entrega informado?</li>',
    '<li>Está de acordo com o valor e a forma de pagamento apresentados?</li></ol>',
    '<p>Obrigado pela confirmação.</p>'), 1);

UPDATE campanha_demo.Skill SET id_ScriptAuditoria = 1 WHERE id_Skill = 1;
