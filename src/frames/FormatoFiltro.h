#pragma once

#include "app/FiltroRelatorioSql.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

// The input of one report filter: its description (a label, or a check box
// for an optional date or list filter, which enables the inputs) and one
// input, or two separated by "a" for BETWEEN. What the user gave reaches the
// statement through FiltroRelatorioSql, never as raw text.
class TFFormatoFiltro : public QWidget
{
    Q_OBJECT
public:
    // The frame of the filter's kind: a list when it has combo SQL, else by
    // format; nullptr for a format without input.
    static TFFormatoFiltro *Criar(const TDefinicaoFiltro &Definicao, const QString &ComboSQL,
                                  const TContextoRelatorio &Contexto, QWidget *parent);

    const TDefinicaoFiltro &getDefinicao() const { return Definicao; }
    virtual bool isFiltroPreenchido() const = 0;
    bool isObrigatorioPreenchido() const { return !Definicao.Obrigatorio || isFiltroPreenchido(); }
    TFiltroPreenchido getFiltro() const;

protected:
    TFFormatoFiltro(const TDefinicaoFiltro &Definicao, bool ComCheckBox, QWidget *parent);
    // The inputs go after the description; `segundo` after the "a" (BETWEEN only).
    void Montar(QWidget *primeiro, QWidget *segundo);
    bool isMarcado() const;
    virtual QVariant getValor1() const = 0;
    virtual QVariant getValor2() const = 0;
    virtual void setHabilitarCampos(bool Valor);

    TDefinicaoFiltro Definicao;
    QCheckBox *chkDescricao = nullptr;
    QLabel *lblDescricao = nullptr;
    QList<QWidget *> Campos;
};

// TEXTO, INTEIRO and NUMÉRICO without a list.
class TFFormatoFiltroValor : public TFFormatoFiltro
{
    Q_OBJECT
public:
    TFFormatoFiltroValor(const TDefinicaoFiltro &Definicao, QWidget *parent);
    bool isFiltroPreenchido() const override;
    QLineEdit *getEdit1() const { return edtValor1; }
    QLineEdit *getEdit2() const { return edtValor2; }

protected:
    QVariant getValor1() const override;
    QVariant getValor2() const override;

private:
    QLineEdit *edtValor1;
    QLineEdit *edtValor2;
};

// DATA: today from 00:00:00 to 23:59:59; DATA/HORA: days with times "09:00"
// and "21:00".
class TFFormatoFiltroData : public TFFormatoFiltro
{
    Q_OBJECT
public:
    TFFormatoFiltroData(const TDefinicaoFiltro &Definicao, QWidget *parent);
    bool isFiltroPreenchido() const override;
    QCheckBox *getCheckBox() const { return chkDescricao; }
    QDateEdit *getData1() const { return dtp1; }
    QDateEdit *getData2() const { return dtp2; }
    QLineEdit *getHora1() const { return edtHora1; }
    QLineEdit *getHora2() const { return edtHora2; }

    static const QString MsgHoraInvalida;

protected:
    QVariant getValor1() const override;
    QVariant getValor2() const override;

private:
    QWidget *Celula(QDateEdit *&data, QLineEdit *&hora, const QString &horaPadrao);
    QVariant Valor(QDateEdit *data, QLineEdit *hora) const;
    bool ComHora;
    QDateEdit *dtp1 = nullptr;
    QDateEdit *dtp2 = nullptr;
    QLineEdit *edtHora1 = nullptr;
    QLineEdit *edtHora2 = nullptr;
};

// A drop-down list of the combo SQL's rows (DESCRICAO shown, ID the value).
class TFFormatoFiltroComboBox : public TFFormatoFiltro
{
    Q_OBJECT
public:
    TFFormatoFiltroComboBox(const TDefinicaoFiltro &Definicao, const QString &ComboSQL,
                            const TContextoRelatorio &Contexto, QWidget *parent);
    bool isFiltroPreenchido() const override;
    QComboBox *getCombo() const { return cbxValor; }
    QCheckBox *getCheckBox() const { return chkDescricao; }

protected:
    QVariant getValor1() const override;
    QVariant getValor2() const override { return {}; }

private:
    QComboBox *cbxValor;
};
