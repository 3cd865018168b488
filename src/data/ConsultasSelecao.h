#pragma once

#include <QList>
#include <QString>

// The SELECTs of the selection dialogs: each gives the rows a dialog offers,
// with the key and description columns the dialog names. Ids are formatted
// from typed numbers.
namespace ConsultasSelecao {

// Active users, not system accounts, not linked to the campaign, each with
// its number of campaign links (QTDE, null when none); with
// SomenteSemCampanha only those without any link.
QString UsuariosForaDaCampanha(qint64 idCampanha, bool SomenteSemCampanha);
// Users linked to the campaign through a profile that gives the supervisor password.
QString SupervisoresDaCampanha(qint64 idCampanha);
// Users linked to the campaign through an operator profile, not virtual.
QString OperadoresDaCampanha(qint64 idCampanha);
// Campaigns whose id is not in the list (an empty list leaves out only 0).
QString CampanhasExceto(const QList<qint64> &idsCampanha);
// Campaigns where the version is not active for operators, with SELECAO 'N'.
QString CampanhasSemVersao(qint64 idVersaoSistema);
// Every skill of the campaign schema.
QString Skills();
// The skills the group does not serve yet.
QString SkillsForaDoGrupo(qint64 idGrupoUsuario);
// Numbers on active routes a group may still take: a number linked to any
// group only when manual, and only kinds of which the group has none yet
// (one manual number, one of the other kinds); the kinds that are not
// manual first.
QString DACsDoGrupo(qint64 idGrupoUsuario);
// Active pauses not yet linked to the campaign.
QString PausasForaDaCampanha(qint64 idCampanha);

// Call results a new item of the retry profile may take: those that
// reschedule or count attempts and have no item in the profile yet. It names
// the shared and domain schemas directly.
QString StatusLigacaoForaDoPerfilRenitencia(qint64 idPerfilRenitencia);

} // namespace ConsultasSelecao
