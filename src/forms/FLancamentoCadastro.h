#pragma once

#include "data/Enumeracoes.h"
#include "forms/FLancamento.h"
#include "foundation/Funcoes.h"

#include <functional>
#include <initializer_list>

class QComboBox;
class QFormLayout;
class QLineEdit;

// The edit dialog of a registry: the read-only code box and the activity
// combo on the first line, the record's boxes below (Campos). Opening with a
// key loads that row (gone: the message, and cancel without showing the
// dialog); without a key the activity starts as "ATIVO".
class TFLancamentoCadastro : public TFLancamento
{
    Q_OBJECT

public:
    QLineEdit *edtCodigo;
    QComboBox *cmbAtivo;

protected:
    TFLancamentoCadastro(QWidget *owner, const QString &Caption);

    // The body of each AbrirLancamento: Carregar fills the boxes from the
    // row of the key and tells whether it was found.
    int Abrir(qint64 Chave, const std::function<bool(qint64 Chave)> &Carregar);
    TRegAtivo getAtivo() const;
    void setAtivo(TRegAtivo Ativo);

    struct TCampoObrigatorio
    {
        QString Nome;
        bool Preenchido;
        QWidget *Controle;
    };
    // The first field not filled in, in the order given, is reported and
    // focused. True when every one is filled in.
    static bool ValidarObrigatorios(std::initializer_list<TCampoObrigatorio> Campos);
    // For dialogs whose rules name the first field that fails (empty: none):
    // reports and focuses its control. True when no field failed.
    static bool ExibirObrigatorio(const QString &Campo, std::initializer_list<std::pair<QString, QWidget *>> Controles);

    QFormLayout *Campos;
};
