-- Settings of the demo group: two minutes of post-call work, up to fifty
-- individual callbacks per operator, callbacks within thirty days, manual
-- calls without limit, the lot and skill shown on the lead screen; operators
-- may create leads in the demo lot as new, not yet tabulated. One number on
-- the block list, which no demo lead has, shows the refusal of a manual dial.

INSERT INTO dominiox.CONFGRUPOUSUARIO (id_GrupoUsuario,
  cfg_Min_AGG_DiaHoraMin, cfg_Max_AGG_DiaHoraMin, cfg_Min_AGI_DiaHoraMin, cfg_Max_AGI_DiaHoraMin,
  cfg_Limite_AGI_Operador, cfg_Liberar_Voltar_Auditoria, cfg_Ver_Lote_Planilha, cfg_Ver_Skill_Planilha,
  cfg_SegTempo_ExibirDeslogados, cfg_Voltar_Livre_Apos_Pesquisa, cfg_Permite_Abrir_Pesquisa, cfg_SegTempo_PosChamada,
  cfg_HabLimLigAvulsaPlanRecep, cfg_HabLimLigAvulsaPlanPred, cfg_HabLimLigAvulsaPlanPred_AGI,
  cfg_LimLigAvulsaPlanRecep, cfg_LimLigAvulsaPlanPred, cfg_LimLigAvulsaPlanPred_AGI) VALUES
  (1, NULL, '30;0;0', NULL, '30;0;0',
   50, 'N', 'S', 'S',
   14400, 'S', 'S', 120,
   'N', 'N', 'N',
   -1, -1, -1);

INSERT INTO campanha_demo.ConfIncluirPlan (id_GrupoUsuario, id_Ativo, id_Lote, id_TipoAgenda, id_Tabulacao) VALUES
  (1, 1, 1, 1, 1);

INSERT INTO dominiox.LISTARESTRITIVA (id_TipoListaRestritiva, id_Campanha, res_DDD, res_Telefone, id_Ativo) VALUES
  (2, NULL, '11', '999990000', 1);
