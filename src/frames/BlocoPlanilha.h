#pragma once

#include "app/ServicosPlanilha.h"

#include <QFrame>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QVBoxLayout;
class TDataModuleConexao;

// What a data panel is given when the worksheet loads it.
struct TContextoBlocoPlanilha
{
    qint64 idPlanilha = 0;
    qint64 idBloco = 0;
    qint64 idFormulario = 0;
    QString Titulo;
    TDataModuleConexao *Conexao = nullptr;   // the lead's connection
};

// One data panel of the worksheet: a title bar and a body. The worksheet
// creates the campaign's panels by class name, stacks them under its header
// and calls them in this order: IniciarBloco (load), ExecutaAntesGravarPlanilha
// (may veto a save), ExecutaAposGravarPlanilha (write inside the save's
// transaction). The base does nothing and accepts every save.
class TFBlocoPlanilha : public QFrame
{
    Q_OBJECT

public:
    explicit TFBlocoPlanilha(QWidget *parent = nullptr);
    ~TFBlocoPlanilha() override;

    void setContexto(const TContextoBlocoPlanilha &Contexto);
    const TContextoBlocoPlanilha &getContexto() const { return FContexto; }

    virtual void IniciarBloco();
    virtual bool ExecutaAntesGravarPlanilha(const TRecDadosTabulacao &Dados, bool FinalizandoPosChamadaExcedido);
    virtual void ExecutaAposGravarPlanilha(const TRecDadosTabulacao &Dados, bool FinalizandoPosChamadaExcedido);
    // Read-only panels are disabled and their title bar is greyed.
    virtual void doSomenteLeitura(bool Valor);
    bool isSomenteLeitura() const { return FSomenteLeitura; }

protected:
    QVBoxLayout *getCorpo() const { return FCorpo; }
    QLabel *getTitulo() const { return FTitulo; }

private:
    TContextoBlocoPlanilha FContexto;
    QLabel *FTitulo = nullptr;
    QVBoxLayout *FCorpo = nullptr;
    bool FSomenteLeitura = false;
};

// The panel classes the worksheet can create, by the class name a block
// configuration stores ("TFBlocoPlanilha_Padrao01").
class TRegistroBlocosPlanilha
{
public:
    using TFabrica = std::function<TFBlocoPlanilha *(QWidget *parent)>;

    static void Registrar(const QString &NomeClasse, TFabrica Fabrica);
    // nullptr when the name is not registered.
    static TFBlocoPlanilha *Criar(const QString &NomeClasse, QWidget *parent);
    // Registers the program's own panels (safe to call more than once).
    static void RegistrarPadrao();
};
