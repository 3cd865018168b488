-- What the predictive dialer takes from a campaign, per operational group:
-- the distribution dimensions (lots, area codes, schedule kinds, ...), the
-- items of each that the group works, the share and order of each schedule
-- kind, and the catalogue of join clauses that brings into the lead query
-- each table the conditions name. Sales carry the revenue the counts sum.

-- A dimension: the query listing its items (the tag <ID_GRUPOUSUARIO> is
-- replaced by the group), the alias under which that query and the lead
-- query's table of the same name are known, and the key and description
-- columns of an item. A dimension with a fixed-condition column matches
-- leads by each item's own SQL condition instead of by key.
CREATE TABLE IF NOT EXISTS dominiox.Distribuicao (
  id_Distribuicao INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  dis_Desc VARCHAR(100) NOT NULL,
  dis_SQL TEXT NOT NULL,
  dis_TabelaAlias VARCHAR(60) NOT NULL,
  dis_Field_ChaveID VARCHAR(60) NOT NULL,
  dis_Field_Desc VARCHAR(60) NOT NULL,
  dis_Field_CondicaoFixa VARCHAR(60) NULL,
  dis_DescartarTudoSelecionado CHAR(1) NOT NULL DEFAULT 'N',
  dis_Lote CHAR(1) NOT NULL DEFAULT 'N',
  id_Campanha INT NULL,
  KEY ix_Distribuicao_Campanha (id_Campanha)
) ENGINE=InnoDB;

-- The dimensions a campaign uses, in display order.
CREATE TABLE IF NOT EXISTS campanha_demo.R_Distribuicao (
  id_Distribuicao INT NOT NULL PRIMARY KEY,
  dis_Ordem INT NOT NULL DEFAULT 0,
  id_Ativo INT NOT NULL DEFAULT 1,
  CONSTRAINT fk_RDistribuicao_Distribuicao FOREIGN KEY (id_Distribuicao)
    REFERENCES dominiox.Distribuicao (id_Distribuicao)
) ENGINE=InnoDB;

-- A group's choice of one item of a dimension. An item without a row is not
-- selected. One row per group, dimension and item: two supervisors saving at
-- once update the same row.
CREATE TABLE IF NOT EXISTS campanha_demo.SelecaoDistribuicao (
  id_SelecaoDistribuicao BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_Distribuicao INT NOT NULL,
  id_GrupoUsuario INT NOT NULL,
  sel_ChaveID BIGINT NOT NULL,
  sel_Selecionado CHAR(1) NOT NULL DEFAULT 'N',
  UNIQUE KEY ux_SelecaoDistribuicao (id_GrupoUsuario, id_Distribuicao, sel_ChaveID),
  CONSTRAINT fk_SelecaoDistribuicao_Distribuicao FOREIGN KEY (id_Distribuicao)
    REFERENCES dominiox.Distribuicao (id_Distribuicao),
  CONSTRAINT fk_SelecaoDistribuicao_Grupo FOREIGN KEY (id_GrupoUsuario)
    REFERENCES dominiox.GRUPOUSUARIO (id_GrupoUsuario)
) ENGINE=InnoDB;

-- Join clauses of the lead query: the table (or alias) a clause makes
-- available and the clause that must come before it.
CREATE TABLE IF NOT EXISTS universal.SelecaoDistribuicaoJoin (
  id_SelecaoDistribuicaoJoin INT NOT NULL PRIMARY KEY,
  join_Tabela VARCHAR(60) NOT NULL,
  join_Join TEXT NOT NULL,
  id_SelecaoDistribuicaoJoin_Dep INT NULL
) ENGINE=InnoDB;

-- A group's share (percent of each loading round) and order per schedule
-- kind; the individual schedule kind is only on (above 0) or off, order 999.
CREATE TABLE IF NOT EXISTS dominiox.FiltroTipoAgenda (
  id_GrupoUsuario INT NOT NULL,
  id_TipoAgenda INT NOT NULL,
  fil_Percentual INT NOT NULL DEFAULT 0,
  fil_Ordem INT NOT NULL DEFAULT 0,
  PRIMARY KEY (id_GrupoUsuario, id_TipoAgenda),
  CONSTRAINT fk_FiltroTipoAgenda_Grupo FOREIGN KEY (id_GrupoUsuario)
    REFERENCES dominiox.GRUPOUSUARIO (id_GrupoUsuario),
  CONSTRAINT fk_FiltroTipoAgenda_Tipo FOREIGN KEY (id_TipoAgenda) REFERENCES universal.TipoAgenda (id_TipoAgenda)
) ENGINE=InnoDB;

-- Sales closed on a lead.
CREATE TABLE IF NOT EXISTS campanha_demo.Venda (
  id_Venda BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_Planilha BIGINT NOT NULL,
  ven_Data DATETIME NOT NULL,
  ven_Total DECIMAL(14, 2) NOT NULL DEFAULT 0,
  KEY ix_Venda_Planilha (id_Planilha),
  CONSTRAINT fk_Venda_Planilha FOREIGN KEY (id_Planilha) REFERENCES campanha_demo.Planilha (id_Planilha)
) ENGINE=InnoDB;

-- A running row number of the session, `passo` at a time: numbers the rows
-- of a query in the order it produces them.
DELIMITER //
CREATE FUNCTION IF NOT EXISTS universal.incRowNum(passo INT) RETURNS BIGINT
  NOT DETERMINISTIC NO SQL
BEGIN
  SET @brisvane_numero_linha = COALESCE(@brisvane_numero_linha, 0) + passo;
  RETURN @brisvane_numero_linha;
END //
DELIMITER ;

-- The join catalogue. Every clause names its table by the alias the
-- conditions use; the dependencies bring the lead's phones, their numbers,
-- area codes and time zones into the query before what needs them.
INSERT IGNORE INTO universal.SelecaoDistribuicaoJoin VALUES
  (1, 'HISTORICOTAB', 'Inner Join <%CAMP>.HistoricoTab HistoricoTab On HistoricoTab.id_HistoricoTab = Planilha.id_HistoricoTab', NULL),
  (2, 'LOTE', 'Inner Join <%CAMP>.Lote LOTE On LOTE.id_Lote = Planilha.id_Lote', NULL),
  (3, 'R_TELEFONEPLANILHA', 'Inner Join <%CAMP>.R_TelefonePlanilha R_TelefonePlanilha On R_TelefonePlanilha.id_Planilha = Planilha.id_Planilha', NULL),
  (4, 'TELEFONE', 'Inner Join <%DOM>.Telefone Telefone On Telefone.id_Telefone = R_TelefonePlanilha.id_Telefone', 3),
  (5, 'DDD', 'Inner Join <%COMUM>.DDD DDD On DDD.id_DDD = Telefone.id_DDD', 4),
  (6, 'GMT', 'Inner Join <%COMUM>.GMT GMT On GMT.id_GMT = DDD.id_GMT', 5),
  (7, 'USUARIO', 'Left Join <%DOM>.Usuario Usuario On Usuario.id_Usuario = HistoricoTab.id_Usuario', 1),
  (8, 'AGENDADISCADOR', 'Left Join <%CAMP>.AgendaDiscador AgendaDiscador On AgendaDiscador.id_Planilha = Planilha.id_Planilha', NULL),
  (9, 'PERFILRENITENCIAITEM', 'Left Join <%DOM>.PerfilRenitenciaItem PerfilRenitenciaItem On PerfilRenitenciaItem.id_PerfilRenitenciaItem = AgendaDiscador.id_PerfilRenitenciaItem', 8),
  (10, 'LOCKPLAN', 'Left Join <%CAMP>.LockPlan LockPlan On LockPlan.id_Planilha = Planilha.id_Planilha', NULL),
  (11, 'VENDA', 'Left Join <%CAMP>.Venda Venda On Venda.id_Planilha = Planilha.id_Planilha', NULL),
  (12, 'TABULACAO', 'Inner Join <%CAMP>.Tabulacao Tabulacao On Tabulacao.id_Tabulacao = HistoricoTab.id_Tabulacao', 1),
  (13, 'CATEGORIA', 'Inner Join <%CAMP>.Categoria Categoria On Categoria.id_Categoria = Tabulacao.id_Categoria', 12),
  -- Any tabulation the lead ever had, not only the current one: a lead once
  -- contacted stays counted as contacted.
  (14, 'CATX', 'Inner Join <%CAMP>.HistoricoTab HTx On HTx.id_Planilha = Planilha.id_Planilha Inner Join <%CAMP>.Tabulacao TABx On TABx.id_Tabulacao = HTx.id_Tabulacao Inner Join <%CAMP>.Categoria CATx On CATx.id_Categoria = TABx.id_Categoria', NULL);

-- A group's predictive dialer settings; the stock limits tell when the
-- dialer reloads the group's stock (down to the minimum, up to the maximum).
CREATE TABLE IF NOT EXISTS dominiox.ConfGrupoUsuarioPreditivo (
  id_GrupoUsuario INT NOT NULL PRIMARY KEY,
  pred_Estoque_MinMax_Manual CHAR(1) NOT NULL DEFAULT 'N',
  pred_Multi_EstoqueMin DOUBLE NOT NULL DEFAULT 2.5,
  pred_Multi_EstoqueMax DOUBLE NOT NULL DEFAULT 7.5,
  pred_Estoque_Min INT NULL,
  pred_Estoque_Max INT NULL,
  pred_UltimoQtdeOperLogado INT NULL,
  pred_Agressividade_Livre DOUBLE NOT NULL DEFAULT 3.0,
  pred_Agressividade_PosCham DOUBLE NOT NULL DEFAULT 2.0,
  pred_Min_VerificarAGI INT NOT NULL DEFAULT 5,
  pred_PosCham_Discar CHAR(1) NOT NULL DEFAULT 'S',
  pred_PosCham_Seg_MinimoDiscar INT NOT NULL DEFAULT 10,
  pred_Intervalo_TipoAgenda INT NOT NULL DEFAULT 3,
  pred_TimeOut INT NOT NULL DEFAULT 90,
  pred_Discar_Horizontal CHAR(1) NOT NULL DEFAULT 'S',
  pred_Priorizar_AgendaProxima CHAR(1) NOT NULL DEFAULT 'N',
  pred_Priorizar_ImportacaoRecente CHAR(1) NOT NULL DEFAULT 'N',
  CONSTRAINT fk_ConfGrupoUsuarioPreditivo_Grupo FOREIGN KEY (id_GrupoUsuario)
    REFERENCES dominiox.GRUPOUSUARIO (id_GrupoUsuario)
) ENGINE=InnoDB;
