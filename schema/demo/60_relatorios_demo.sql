-- Demo reports and searches, with filters of every format, so that the
-- report screens show something real. The texts are stored in Windows-1252
-- (CONVERT ... USING latin1, the server's name for that code page).

DELETE FROM dominiox.R_RELATORIOCAMPANHA WHERE id_Relatorio BETWEEN 1 AND 6;
DELETE FROM dominiox.FILTRORELATORIO WHERE id_Relatorio BETWEEN 1 AND 6;
DELETE FROM dominiox.GRIDRELATORIO WHERE id_Relatorio BETWEEN 1 AND 6;
DELETE FROM dominiox.RELATORIO WHERE id_Relatorio BETWEEN 1 AND 6;

INSERT INTO dominiox.RELATORIO (id_Relatorio, rel_Desc, rel_Informacao, rel_Operacao, rel_Campanha, rel_Ordem, id_Ativo, rel_SQL) VALUES
(1, 'Ligações por Período', 'Ligações enviadas no período, por operador e resultado.', 'N', 'N', 0, 1, CONVERT(
'Select L.id_Ligacao, L.id_Planilha, L.lig_DataEnvio "Envio", U.usu_Nome "Operador", S.sta_Desc "Resultado",
       L.lig_Telefone "Telefone", L.lig_Calc_TempoConectado "Tempo Conectado"
  From <%CAMP>.Ligacao L
  Inner Join <%COMUM>.StatusLigacao S On S.id_StatusLigacao = L.id_StatusLigacao
  Left Join <%DOM>.USUARIO U On U.id_Usuario = L.id_Usuario
 Where <PERIODO> And <OPERADOR> And <RESULTADO> And L.lig_Calc_SegTempoConectado >= <TEMPO_MINIMO>
 Order By L.lig_DataEnvio' USING latin1)),
(2, 'Leads por Nome do Cliente', 'Use % como curinga: %SOUZA% acha todos os Souza.', 'N', 'N', 1, 1, CONVERT(
'Select P.id_Planilha, C.crm_Codigo "Código", C.crm_Nome "Nome", C.crm_Email "E-mail", P.plan_DataImportacao "Importação"
  From <%CAMP>.Planilha P
  Inner Join <%CAMP>.CRMPlanilha C On C.id_Planilha = P.id_Planilha
 Where C.crm_Nome Like <NOME> And <LEAD>
 Order By C.crm_Nome' USING latin1)),
(3, 'Usuários Cadastrados', '', 'N', 'N', 2, 1, CONVERT(
'Select U.id_Usuario "Cód. Usuário", U.usu_Nome "Nome", U.usu_Login "Login", A.at_Desc "Status"
  From <%DOM>.USUARIO U Inner Join <%COMUM>.ATIVO A On A.id_Ativo = U.id_Ativo
 Order By U.usu_Nome' USING latin1)),
(4, 'Tabulações do Período', 'Histórico de tabulações entre dois momentos.', 'N', 'N', 3, 1, CONVERT(
'Select H.id_Planilha, H.his_DataLancamento "Lançamento", U.usu_Nome "Operador", T.tab_Desc "Tabulação"
  From <%CAMP>.HistoricoTab H
  Inner Join <%CAMP>.Tabulacao T On T.id_Tabulacao = H.id_Tabulacao
  Inner Join <%DOM>.USUARIO U On U.id_Usuario = H.id_Usuario
 Where H.his_DataLancamento >= <INICIO> And H.his_DataLancamento <= <FIM>
 Order By H.his_DataLancamento' USING latin1)),
(5, 'Leads da Campanha por Situação', 'Relatório desta campanha.', 'N', 'S', 0, 1, CONVERT(
'Select S.sit_Desc "Situação", Count(*) "Leads"
  From <%CAMP>.Planilha P
  Inner Join <%COMUM>.SituacaoPlanilha S On S.id_SituacaoPlanilha = P.id_SituacaoPlanilha
 Where P.id_Campanha = <ID_CAMPANHA>
 Group By S.sit_Desc' USING latin1)),
(6, 'Minhas Ligações de Hoje', 'As ligações que você fez ou recebeu hoje.', 'S', 'N', 0, 1, CONVERT(
'Select L.id_Ligacao, L.id_Planilha, L.lig_DataEnvio "Envio", L.lig_Telefone "Telefone", S.sta_Desc "Resultado"
  From <%CAMP>.Ligacao L
  Inner Join <%COMUM>.StatusLigacao S On S.id_StatusLigacao = L.id_StatusLigacao
 Where L.id_Usuario = <ID_USUARIO> And L.lig_DataEnvio >= CurDate() And <TELEFONE>
 Order By L.lig_DataEnvio Desc' USING latin1));

INSERT INTO dominiox.R_RELATORIOCAMPANHA (id_Relatorio, id_Campanha) VALUES (5, 1);

INSERT INTO dominiox.FILTRORELATORIO (id_Relatorio, fil_Desc, id_FormatoFiltro, fil_Campo, fil_Operador, fil_Tag,
  fil_Tag2, fil_ComboSQL, fil_Obrigatorio, fil_Ordem, id_Ativo) VALUES
(1, 'Período', 5, 'L.lig_DataEnvio', 'BETWEEN', '<PERIODO>', NULL, NULL, 'S', 0, 1),
(1, 'Operador', 2, 'L.id_Usuario', '=', '<OPERADOR>', NULL,
   CONVERT('Select id_Usuario ID, usu_Nome DESCRICAO From <%DOM>.USUARIO Where id_Ativo = 1 Order By usu_Nome' USING latin1), 'N', 1, 1),
(1, 'Resultado', 2, 'L.id_StatusLigacao', '=', '<RESULTADO>', NULL,
   CONVERT('Select id_StatusLigacao ID, sta_Desc DESCRICAO From <%COMUM>.StatusLigacao Order By sta_Desc' USING latin1), 'N', 2, 1),
(1, 'Tempo conectado mínimo (s)', 3, NULL, NULL, '<TEMPO_MINIMO>', NULL, NULL, 'S', 3, 1),
(2, 'Nome do cliente', 1, NULL, NULL, '<NOME>', NULL, NULL, 'S', 0, 1),
(2, 'Nr. Lead', 2, 'P.id_Planilha', '=', '<LEAD>', NULL, NULL, 'N', 1, 1),
(4, 'Período', 4, NULL, 'BETWEEN', '<INICIO>', '<FIM>', NULL, 'S', 0, 1),
(6, 'Telefone', 1, 'L.lig_Telefone', '=', '<TELEFONE>', NULL, NULL, 'N', 0, 1);
