-- Data panels of the worksheet. The domain lists the panel classes the
-- program can create (one row a class, by its class name); each campaign
-- lists the panels its worksheet shows, in blo_Ordem order, each of one of
-- those classes. Only active blocks (id_Ativo 1) are shown.

CREATE TABLE IF NOT EXISTS dominiox.Formulario (
  id_Formulario INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  for_ClassName VARCHAR(100) NOT NULL,
  for_Desc VARCHAR(100) NOT NULL,
  UNIQUE KEY uk_Formulario_ClassName (for_ClassName)
) ENGINE=InnoDB;
INSERT IGNORE INTO dominiox.Formulario (id_Formulario, for_ClassName, for_Desc) VALUES
  (1, 'TFBlocoPlanilha_Padrao01', 'Dados do cliente: código, nome, e-mail, nascimento, detalhes e URL');

CREATE TABLE IF NOT EXISTS campanha_demo.BlocoPlanilha (
  id_BlocoPlanilha INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_Formulario INT NOT NULL,
  blo_Desc VARCHAR(100) NOT NULL,
  blo_Ordem INT NOT NULL DEFAULT 0,
  id_Ativo INT NOT NULL DEFAULT 1,
  KEY ix_BlocoPlanilha_Ordem (id_Ativo, blo_Ordem),
  CONSTRAINT fk_BlocoPlanilha_Formulario FOREIGN KEY (id_Formulario)
    REFERENCES dominiox.Formulario (id_Formulario),
  CONSTRAINT fk_BlocoPlanilha_Ativo FOREIGN KEY (id_Ativo) REFERENCES universal.ATIVO (id_Ativo)
) ENGINE=InnoDB;
