/*
 * The call-result picker for a retry profile. It uses single selection keyed by id_StatusLigacao;
 * its SELECT is built from the profile id by ConsultasSelecao and runs on the first show.
 */
#include "forms/FSelecaoRetornoLigacao.h"

#include "data/ConsultasSelecao.h"

TFSelecaoRetornoLigacao::TFSelecaoRetornoLigacao(const QString &Sql, QWidget *owner) : TFSelecao(owner)
{
    setWindowTitle(QStringLiteral("Selecione o Retorno da Ligação"));
    setFieldID(QStringLiteral("id_StatusLigacao"));
    setFieldDesc(QStringLiteral("sta_Desc"));
    setTituloColuna(QStringLiteral("id_StatusLigacao"), QStringLiteral("Código"));
    setTituloColuna(QStringLiteral("sta_Desc"), QStringLiteral("Retorno da Ligação"));
    QuerySelect = Sql;
}

std::unique_ptr<TFSelecaoRetornoLigacao> TFSelecaoRetornoLigacao::Create_PerfilRenitencia(qint64 idPerfilRenitencia,
                                                                                         QWidget *owner)
{
    // The constructor is private, so this factory is the only way to make the dialog.
    return std::unique_ptr<TFSelecaoRetornoLigacao>(new TFSelecaoRetornoLigacao(
        ConsultasSelecao::StatusLigacaoForaDoPerfilRenitencia(idPerfilRenitencia), owner));
}
