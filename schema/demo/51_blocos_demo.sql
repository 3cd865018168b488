-- The demo campaign's worksheet shows the standard customer panel.

INSERT INTO campanha_demo.BlocoPlanilha (id_BlocoPlanilha, id_Formulario, blo_Desc, blo_Ordem, id_Ativo)
VALUES (1, 1, 'Dados do Cliente', 1, 1);
