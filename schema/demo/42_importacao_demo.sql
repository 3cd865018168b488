-- Demo import layout of the demo campaign: a CSV file separated by ";" with a
-- header line, two phones (each after its area code) and the campaign's names
-- of the fields it uses.

INSERT INTO campanha_demo.Layout (id_Layout, lay_Desc, lay_SeparadorCSV, lay_Header, id_Skill_NovoLote,
  lay_DiasVigencia_NovoLote, lay_RegraDescansoTel, lay_RegraDescansoCPF, lay_RegraDescansoDias,
  lay_RegraLeadAbertoTel, lay_RegraLeadAbertoCPF, lay_RegraBuscarTodosSkills, id_Ativo)
VALUES (1, 'LAYOUT DEMO', ';', 'S', 1, 90, 'S', 'N', 30, 'S', 'N', 'S', 1);

INSERT INTO campanha_demo.LayoutColuna (id_Layout, id_ImportacaoCampo, col_Numero, col_Formato, col_IgnorarColuna,
  col_ValorFixo) VALUES
  (1, 2, 1, NULL, 'N', NULL),
  (1, 3, 2, NULL, 'N', NULL),
  (1, 5, 3, NULL, 'N', NULL),
  (1, 100, 4, NULL, 'N', NULL),
  (1, 101, 5, NULL, 'N', NULL),
  (1, 100, 6, NULL, 'N', NULL),
  (1, 101, 7, NULL, 'N', NULL),
  (1, 54, 8, NULL, 'N', NULL),
  (1, 55, 9, NULL, 'N', NULL),
  (1, 4, 10, 'DD/MM/YYYY', 'N', NULL),
  (1, 30, 11, NULL, 'N', NULL);

INSERT INTO campanha_demo.ImportacaoCampoNome (id_ImportacaoCampo, nm_DescCampo, nm_CampoAPI) VALUES
  (2, 'NOME', 'nome'),
  (3, 'CPF', 'cpf'),
  (5, 'E-MAIL', 'email'),
  (100, 'DDD', 'ddd'),
  (101, 'TELEFONE', 'telefone'),
  (54, 'CIDADE', 'cidade'),
  (55, 'UF', 'uf'),
  (4, 'DATA NASCIMENTO', 'dataNascimento'),
  (30, 'VALOR DO PLANO', 'valorPlano');
