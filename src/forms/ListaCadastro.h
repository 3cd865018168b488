#pragma once

#include "data/DataSetModel.h"
#include "forms/GradeFuncoes.h"
#include "foundation/Tipos.h"

#include <QGroupBox>

#include <functional>

class QLabel;
class QPushButton;
class QTableView;
class TDAO;

// What one registry list is made of: its table object and columns, the
// key and the description of a row, how its rows are read, and, for a list
// that can be changed, its buttons, its edit dialog and its delete question.
struct TDefinicaoListaCadastro
{
    // The group's title ("Lista de Perfis Disponíveis (Geral)").
    QString Titulo;
    TDAO *Dao = nullptr;
    QList<TDataSetModel::TColunaExibida> Colunas;
    // 'S'/'N' columns, drawn as check boxes.
    QStringList CamposCheckBox;
    QString CampoChave;
    QString CampoDescricao;
    // Reads the rows (the table object's Selecionar).
    std::function<void()> Selecionar;

    // The captions of New, Alter and Delete; none for a read-only list.
    QString TextoNovo;
    QString TextoAlterar;
    QString TextoExcluir;
    // Opens the edit dialog on a row (0: a new one); the saved row's key, or
    // 0 when the dialog was cancelled.
    std::function<qint64(qint64 Chave)> Editar;
    // "Confirma a exclusão do perfil " (the description, quoted, and "?"
    // follow; the question is asked as it is for a list without
    // CampoDescricao) and its caption ("Excluir Perfil").
    QString PerguntaExcluir;
    QString TituloExcluir;
    // The legend of inactive rows (id_Ativo other than 1); none when its
    // caption is empty.
    TAmostraCor Inativo;
    // Lists with legends of their own: the legends shown, and the painter
    // that picks a cell's (in place of the inactive rule).
    QList<TAmostraCor> Legendas;
    TPintorGrade Pintor;

    // Lists with rows the installation created ('S' in CampoSistema): the
    // legend that paints them (before the inactive rule), and whether a
    // double click on one of them does nothing.
    QString CampoSistema;
    TAmostraCor Sistema;
    bool SistemaSemDuploClique = false;

    // Lists whose order the user sets: the up and down buttons move the
    // current row one place (the table object's order operation), and the
    // list is read again standing on it.
    std::function<void(qint64 Chave, TOrdemAbaixoAcima Ordem)> Mover;
};

// One list of a registry screen: a titled group with the grid of its table
// object (sorted by a title click), the count "Total de Registros: ", the
// legend of inactive rows and the New, Alter and Delete buttons.
// New and Alter (also a double click, only with rows) open the edit dialog
// and, on OK, read the rows again standing on the saved row; Delete asks
// first, and a refusal of the database is shown with its message, the list
// unchanged. The current row is kept from one visit of the screen to the next.
class TFListaCadastro : public QGroupBox
{
    Q_OBJECT

public:
    static const QColor CorInativo;
    static const QColor CorSistema;
    static const QString TextoTotal;

    TFListaCadastro(TDefinicaoListaCadastro Definicao, QWidget *parent = nullptr);

    // Reads the rows, on the row of that key when it is there.
    void Carregar(qint64 Chave = 0);
    // A visit of the screen begins: the rows are read, on the row kept at the
    // end of the last visit.
    void Entrar(bool PrimeiroAcesso);
    // The visit ends: the current row is kept and the list closed.
    void Sair();

    // The key of the current row; 0 without rows.
    qint64 getChaveAtual() const;
    bool isVazia() const;
    // The current row was created by the installation.
    bool isLinhaSistema() const;

    // After a row was saved or deleted here.
    std::function<void()> OnAlterado;

    QTableView *grdLista;
    QLabel *lblQtdeRegistros;
    QPushButton *btnNovo = nullptr;
    QPushButton *btnAlterar = nullptr;
    QPushButton *btnExcluir = nullptr;
    QPushButton *btnAcima = nullptr;
    QPushButton *btnAbaixo = nullptr;

private:
    void Editar(qint64 Chave);
    void Excluir();
    void Mover(TOrdemAbaixoAcima Ordem);
    bool Proteger(const std::function<void()> &Acao);

    TDefinicaoListaCadastro FDefinicao;
    qint64 FChaveAoSair = 0;
};
