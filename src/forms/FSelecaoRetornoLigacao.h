#pragma once

#include "forms/FSelecao.h"

#include <memory>

// "Selecione o Retorno da Ligação": a call result for a new item of a retry
// profile, among those that reschedule or count attempts and are not in the
// profile yet.
class TFSelecaoRetornoLigacao : public TFSelecao
{
    Q_OBJECT

public:
    static std::unique_ptr<TFSelecaoRetornoLigacao> Create_PerfilRenitencia(qint64 idPerfilRenitencia,
                                                                            QWidget *owner = nullptr);

private:
    TFSelecaoRetornoLigacao(const QString &Sql, QWidget *owner);
};
