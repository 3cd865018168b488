-- Retry profiles: per call result, when the dialer reschedules a lead, with
-- what priority, and after how many consecutive equal results it gives the
-- phone up. Each campaign assigns a profile to each schedule kind group, as
-- its default or for one skill. Delays are stored as "day;hour;minute".

CREATE TABLE IF NOT EXISTS universal.PrioridadeAgendamento (
  id_PrioridadeAgendamento INT NOT NULL PRIMARY KEY,
  pri_Desc VARCHAR(40) NOT NULL,
  pri_Prioridade INT NOT NULL
) ENGINE=InnoDB;
INSERT IGNORE INTO universal.PrioridadeAgendamento VALUES
  (1, 'MUITO ALTA', 1), (2, 'ALTA', 2), (3, 'MÉDIA', 3), (4, 'BAIXA', 4), (5, 'MUITO BAIXA', 5);

CREATE TABLE IF NOT EXISTS dominiox.PerfilRenitencia (
  id_PerfilRenitencia INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ren_Desc VARCHAR(100) NOT NULL,
  id_Ativo INT NOT NULL DEFAULT 1,
  CONSTRAINT fk_PerfilRenitencia_Ativo FOREIGN KEY (id_Ativo) REFERENCES universal.ATIVO (id_Ativo)
) ENGINE=InnoDB;

-- ren_Agendar2/3: empty when the profile does not reschedule again;
-- ren_QtdeMax: consecutive equal results before the phone is closed.
CREATE TABLE IF NOT EXISTS dominiox.PerfilRenitenciaItem (
  id_PerfilRenitenciaItem INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_PerfilRenitencia INT NOT NULL,
  id_StatusLigacao INT NOT NULL,
  id_Ativo INT NOT NULL DEFAULT 1,
  ren_Agendar1 VARCHAR(20) NULL,
  ren_Agendar2 VARCHAR(20) NULL,
  ren_Agendar3 VARCHAR(20) NULL,
  ren_CiclaTelefone CHAR(1) NOT NULL DEFAULT 'S',
  id_PrioridadeAgendamento INT NULL,
  ren_QtdeMax INT NULL,
  UNIQUE KEY uk_PerfilRenitenciaItem_Status (id_PerfilRenitencia, id_StatusLigacao),
  CONSTRAINT fk_PerfilRenitenciaItem_Perfil FOREIGN KEY (id_PerfilRenitencia)
    REFERENCES dominiox.PerfilRenitencia (id_PerfilRenitencia),
  CONSTRAINT fk_PerfilRenitenciaItem_Status FOREIGN KEY (id_StatusLigacao)
    REFERENCES universal.StatusLigacao (id_StatusLigacao),
  CONSTRAINT fk_PerfilRenitenciaItem_Prioridade FOREIGN KEY (id_PrioridadeAgendamento)
    REFERENCES universal.PrioridadeAgendamento (id_PrioridadeAgendamento),
  CONSTRAINT fk_PerfilRenitenciaItem_Ativo FOREIGN KEY (id_Ativo) REFERENCES universal.ATIVO (id_Ativo)
) ENGINE=InnoDB;

-- The campaign's assignment: one profile per schedule kind (1 new and
-- new-dialled leads, 3 group schedule, 4 individual schedule) and skill
-- (NULL: the campaign default). ren_ChaveSkill makes the pair unique with a
-- NULL skill as well.
CREATE TABLE IF NOT EXISTS campanha_demo.Renitencia (
  id_Renitencia INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_TipoAgenda INT NOT NULL,
  id_Skill INT NULL,
  id_PerfilRenitencia INT NOT NULL,
  ren_ChaveSkill INT AS (COALESCE(id_Skill, 0)) PERSISTENT,
  UNIQUE KEY uk_Renitencia_TipoSkill (id_TipoAgenda, ren_ChaveSkill),
  CONSTRAINT fk_Renitencia_Skill FOREIGN KEY (id_Skill) REFERENCES campanha_demo.Skill (id_Skill),
  CONSTRAINT fk_Renitencia_Perfil FOREIGN KEY (id_PerfilRenitencia)
    REFERENCES dominiox.PerfilRenitencia (id_PerfilRenitencia)
) ENGINE=InnoDB;

-- The tabulation that finalises a lead whose attempts for a call result are
-- exhausted; without a row the special tabulation 10 (excess of attempts).
CREATE TABLE IF NOT EXISTS campanha_demo.R_TabulacaoMaxTentativas (
  id_StatusLigacao INT NOT NULL PRIMARY KEY,
  id_Tabulacao INT NOT NULL,
  CONSTRAINT fk_TabulacaoMaxTentativas_Status FOREIGN KEY (id_StatusLigacao)
    REFERENCES universal.StatusLigacao (id_StatusLigacao),
  CONSTRAINT fk_TabulacaoMaxTentativas_Tabulacao FOREIGN KEY (id_Tabulacao)
    REFERENCES campanha_demo.Tabulacao (id_Tabulacao)
) ENGINE=InnoDB;

-- A stored delay for display: "1;2;30" gives "1d 02:30". Not three parts
-- (empty included) gives NULL; a part that is not a number counts as 0.
DELIMITER //
CREATE OR REPLACE FUNCTION universal.AgendaToStr(p_Agenda VARCHAR(40)) RETURNS VARCHAR(40)
DETERMINISTIC NO SQL
BEGIN
  DECLARE v_Dia VARCHAR(40);
  DECLARE v_Hora VARCHAR(40);
  DECLARE v_Min VARCHAR(40);
  IF p_Agenda IS NULL OR CHAR_LENGTH(p_Agenda) - CHAR_LENGTH(REPLACE(p_Agenda, ';', '')) <> 2 THEN
    RETURN NULL;
  END IF;
  SET v_Dia = TRIM(SUBSTRING_INDEX(p_Agenda, ';', 1));
  SET v_Hora = TRIM(SUBSTRING_INDEX(SUBSTRING_INDEX(p_Agenda, ';', 2), ';', -1));
  SET v_Min = TRIM(SUBSTRING_INDEX(p_Agenda, ';', -1));
  IF v_Dia NOT REGEXP '^-?[0-9]+$' THEN SET v_Dia = '0'; END IF;
  IF v_Hora NOT REGEXP '^-?[0-9]+$' THEN SET v_Hora = '0'; END IF;
  IF v_Min NOT REGEXP '^-?[0-9]+$' THEN SET v_Min = '0'; END IF;
  RETURN CONCAT(CAST(v_Dia AS SIGNED), 'd ', LPAD(CAST(v_Hora AS SIGNED), 2, '0'), ':',
                LPAD(CAST(v_Min AS SIGNED), 2, '0'));
END //
DELIMITER ;
