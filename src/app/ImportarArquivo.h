#pragma once

#include "data/import/ParametrosImportacao.h"
#include "data/import/DaoImportarArquivo.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <vector>

class TArquivoCSV;
class TFonteArquivoImportacao;
class TDataModuleConexao;

// One lead import: the file read once through its layout (preparation: the
// inconsistency list, nothing written), then, on request, the lot, the file
// record, the leads, the treatments, the stored file and its preview, and
// the count of valid leads, all in one transaction (execution): everything
// is written or nothing is.
//
// The work may run on a worker thread: the controller uses only the
// connection it was given, and reports progress through OnStep on the thread
// that runs it.
class TImportarArquivo
{
public:
    // `idCampanha`: the campaign the leads belong to.
    TImportarArquivo(TDataModuleConexao *conexao, qint64 idCampanha);
    ~TImportarArquivo();
    TImportarArquivo(const TImportarArquivo &) = delete;
    TImportarArquivo &operator=(const TImportarArquivo &) = delete;

    void setOnStep(TNotifyStep onStep);
    // Asked between batches of lines; true stops the work (and undoes the
    // execution).
    void setCancelado(std::function<bool()> cancelado);

    void PrepararImportacaoNovoLote(int idLayout, const TRecParamArquivo &ParamArquivo,
                                    const TRecParamTratamentoImp &ParamTratamento,
                                    const TRecParamNovoLote &ParamNovoLote);
    void PrepararImportacaoComplemento(int idLayout, const TRecParamArquivo &ParamArquivo,
                                       const TRecParamTratamentoImp &ParamTratamento,
                                       const TRecParamLoteComplemento &ParamLoteComplemento);
    bool isImportacaoPronta() const { return oDaoImportarArquivo != nullptr; }

    // The inconsistency list; nullptr before preparation.
    const std::vector<TRegLogImportacao> *getDtaSetLog() const;
    // The file as read, the layout's columns and the leads the file gives.
    const TArquivoCSV &getArquivo() const { return *Arquivo; }
    const std::vector<TColunaImportacao> &getColunas() const;
    int getQtdeLeads() const;
    const TFonteArquivoImportacao &getFonte() const { return *Fonte; }

    // Writes everything, the file and its preview (TConteudoXMLImportacao)
    // included. Raises the failure's message after undoing it all.
    TRetExecutarImportacao ExecutarImportacao();

    // The message of a file without data lines.
    static const QString MsgSemLinhas;

private:
    void Preparar(int idLayout, const TRecParamArquivo &ParamArquivo, const TRecParamTratamentoImp &ParamTratamento,
                  TTipoLoteImportacao tipo);
    std::vector<TColunaImportacao> CarregarColunas(int idLayout) const;
    // Refuses, before anything is written, a file or preview larger than
    // the server accepts as one value.
    void VerificarTamanhos() const;
    qint64 CriarLote() const;
    void Passo(qint64 maximo, qint64 posicao, const QString &texto) const;

    TDataModuleConexao *Conexao;
    qint64 idCampanha;
    int idLayout = 0;
    TRecParamArquivo ParamArquivo;
    TTipoLoteImportacao TipoLoteImportacao = TTipoLoteImportacao::tliNovoLote;
    TRecParamNovoLote ParamNovoLote;
    TRecParamLoteComplemento ParamLoteComplemento;
    TRecParamTratamentoImp ParamTratamentoImp;
    std::unique_ptr<TArquivoCSV> Arquivo;
    std::unique_ptr<TFonteArquivoImportacao> Fonte;
    std::unique_ptr<TDaoImportarArquivo> oDaoImportarArquivo;
    TNotifyStep FOnStep;
    std::function<bool()> FCancelado;
};
