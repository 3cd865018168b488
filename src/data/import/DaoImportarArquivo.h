#pragma once

#include "data/import/ParametrosImportacao.h"
#include "data/import/LinhaImportacao.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

class TDataModuleConexao;

// Progress of a long step: the maximum, the position and the step's text;
// (0, 0, "") resets the display. Called on the thread that runs the step.
using TNotifyStep = std::function<void(qint64 Maximo, qint64 Posicao, const QString &Texto)>;

// Raised when the person running an import cancels it.
class ECancelamentoImportacao : public std::runtime_error
{
public:
    ECancelamentoImportacao() : std::runtime_error("Importação cancelada pelo usuário.") {}
};

// The data lines of a lead file, in order, as the import walks them.
class TFonteLinhasImportacao
{
public:
    virtual ~TFonteLinhasImportacao() = default;
    // Back to the first data line.
    virtual void Reiniciar() = 0;
    // The next data line: its number (data lines count from 1, blank lines
    // included) and fields; `EmBranco` for a blank line. False at the end.
    virtual bool Proxima(int &Linha, QStringList &Campos, bool &EmBranco) = 0;
    // Data lines up to the last non-blank one, blank ones included.
    virtual int getQtdeLinhas() const = 0;
};

// Turns the lines of a lead file into leads of the campaign through the
// columns of a layout. Preparation reads every line, applying the value
// rules, and keeps the inconsistency list; nothing is written. Execution
// reads the lines again, with the same rules, and writes the leads in
// batches in the caller's transaction, then runs the treatments.
class TDaoImportarArquivo
{
public:
    TDaoImportarArquivo(TDataModuleConexao *conexao, std::vector<TColunaImportacao> colunas);
    ~TDaoImportarArquivo();
    TDaoImportarArquivo(const TDaoImportarArquivo &) = delete;
    TDaoImportarArquivo &operator=(const TDaoImportarArquivo &) = delete;

    void setOnStep(TNotifyStep onStep) { FOnStep = std::move(onStep); }
    // Asked between batches; true cancels (ECancelamentoImportacao).
    void setCancelado(std::function<bool()> cancelado) { FCancelado = std::move(cancelado); }

    // Reads every line and builds the inconsistency list; answers the
    // number of leads the file gives (its non-blank data lines).
    int Preparar(TFonteLinhasImportacao &fonte);

    // Writes the file's leads into the lot and file given and runs the
    // treatments. Answers the number of leads written.
    int ExecutarScripts(TFonteLinhasImportacao &fonte, qint64 idCampanha, qint64 idLote, qint64 idArquivo,
                        const TRecParamTratamentoImp &ParamTratamento);

    // The rules of one line, as the two phases use them.
    void GerarNovaLinha(int Linha);
    void AtualizarColuna(const TColunaImportacao &coluna, const QString &Valor);
    void RegistrarLinhaEmBranco(int Linha);
    const TLinhaImportacao &getLinhaAtual() const { return FLinha; }

    const std::vector<TRegLogImportacao> &getLog() const { return FLog; }
    // The data lines with at least one entry in the inconsistency list.
    QList<int> getLinhasComInconsistencia() const;
    int getQtdeLeads() const { return FQtdeLeads; }
    const std::vector<TColunaImportacao> &getColunas() const { return FColunas; }

    // The statements' lead numbers are drawn this many at a time.
    static constexpr int LoteNumeros = 1000;

private:
    void Logar(const TColunaImportacao &coluna, const QString &tipo, const QString &mensagem);
    void AtualizarTelefone(const TColunaImportacao &coluna, const QString &valor);
    QString getSinonimo(const QString &Tabela, const QString &Valor);
    void CarregarDDDs();
    void LerLinhas(TFonteLinhasImportacao &fonte, const QString &passo, const std::function<void()> &aoLerLinha);
    void Passo(qint64 maximo, qint64 posicao, const QString &texto);
    void VerificarCancelamento();

    TDataModuleConexao *Conexao;
    std::vector<TColunaImportacao> FColunas;
    TLinhaImportacao FLinha;
    std::vector<TRegLogImportacao> FLog;
    bool FRegistrarLog = true;
    int FQtdeLeads = 0;
    QHash<QString, qint64> FDDDs; // area code (no leading zeros) -> id_DDD
    std::optional<QHash<QString, QString>> FSinonimos; // "TABLE\nSYNONYM" (upper) -> ID
    TNotifyStep FOnStep;
    std::function<bool()> FCancelado;
};
