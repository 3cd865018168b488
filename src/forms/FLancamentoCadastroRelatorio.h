#pragma once

#include "app/FiltroRelatorioSql.h"
#include "forms/FLancamentoCadastro.h"

#include <memory>

class QPlainTextEdit;
class QPushButton;
class QTableView;
class TDaoFiltroRelatorio;
class TDaoRelatorio;

// "Cadastro de Relatório": a report's name, notes, text and filters.
// "Ver Filtros" shows or hides the filters; "Ver Informações" lets the
// notes be edited (the notes' box grows). Inactive filters are painted as
// the legend "Filtro Inativo".
class TFLancamentoCadastroRelatorio : public TFLancamentoCadastro
{
    Q_OBJECT
public:
    explicit TFLancamentoCadastroRelatorio(QWidget *owner = nullptr);
    ~TFLancamentoCadastroRelatorio() override;

    int AbrirLancamento_Novo(bool Operacao, bool Campanha, const QString &idCampanhaVincular);
    int AbrirLancamento_Alterar(qint64 idRelatorio);
    // What AbrirLancamento_* load, without showing the dialog (tests).
    void CarregarNovo(bool Operacao, bool Campanha, const QString &idCampanhaVincular);
    bool CarregarAlterar(qint64 idRelatorio);
    bool Confirmar() { return ValidarPreenchimentoCampos() && doConfirmar(); }
    void ValidarSql();

    // Filter buttons.
    void NovoFiltro();
    void AlterarFiltro();
    void ExcluirFiltro();
    void SubirFiltro();
    void DescerFiltro();

    QLineEdit *edtDescricao;
    QPlainTextEdit *memInformacao;
    QPlainTextEdit *memSQL;
    QTableView *grdFiltros;
    QWidget *pnlFiltros;
    QPushButton *btnVerFiltros;
    QPushButton *btnVerInformacoes;
    void setVerInformacoes(bool Valor);
    TDaoRelatorio &getDao() { return *Dao; }

protected:
    bool ValidarPreenchimentoCampos() override;
    bool doConfirmar() override;
    void doCancelar() override;

private:
    void Preparar(bool Operacao, bool Campanha, const QString &idCampanhaVincular);
    void Gravar();
    void CarregarFiltros();
    void MoverFiltro(TOrdemAbaixoAcima Ordem);
    QList<TDefinicaoFiltro> DefinicoesFiltros();

    std::unique_ptr<TDaoRelatorio> Dao;
    std::unique_ptr<TDaoFiltroRelatorio> DaoFiltros;
    qint64 idCampanhaVincular = 0;
    bool FiltrosAlterados = false;
};
