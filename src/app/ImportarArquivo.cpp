/*
 * Carries out TImportarArquivo in two phases. Preparation loads the file as CSV or Excel into a
 * TArquivoCSV and wraps it in a TFonteArquivoImportacao with the separator and header choice. It
 * then lets a TDaoImportarArquivo built from the layout's columns check every line, and keeps that
 * DAO only if the check succeeds; readiness and the getters depend on it. Execution first checks
 * sizes against the server's max_allowed_packet. Inside one transaction it then creates or reuses
 * the lot, creates the file record, runs the DAO's scripts, uploads the raw file and its XML
 * preview, and updates the valid count. Progress and cancellation callbacks are kept and passed on
 * to each DAO.
 */
#include "app/ImportarArquivo.h"

#include "app/ConteudoXMLImportacao.h"
#include "app/FonteArquivoImportacao.h"
#include "data/DaoApoio.h"
#include "data/DataModuleConexao.h"
#include "data/ErroBanco.h"
#include "data/import/DaoArquivo.h"
#include "data/import/DaoLayoutColuna.h"
#include "data/import/DaoLote.h"
#include "foundation/ArquivoCSV.h"

#include <QFileInfo>

#include <stdexcept>

const QString TImportarArquivo::MsgSemLinhas =
    QStringLiteral("O arquivo não possui linhas de dados para importar. Verifique o arquivo e o layout escolhido.");

namespace {

const QString Metodo = QStringLiteral("TImportarArquivo.ExecutarImportacao");

// For example, 3145728 bytes gives "3.0".
QString MegaBytes(qint64 bytes)
{
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1);
}

} // namespace

TImportarArquivo::TImportarArquivo(TDataModuleConexao *conexao, qint64 idCampanha)
    : Conexao(conexao), idCampanha(idCampanha)
{
}

TImportarArquivo::~TImportarArquivo() = default;

// The callback is stored so a DAO made by a later preparation gets it too, and it is passed at
// once to a DAO already prepared.
void TImportarArquivo::setOnStep(TNotifyStep onStep)
{
    FOnStep = std::move(onStep);
    if (oDaoImportarArquivo)
        oDaoImportarArquivo->setOnStep(FOnStep);
}

// Kept and forwarded in the same way as the progress callback.
void TImportarArquivo::setCancelado(std::function<bool()> cancelado)
{
    FCancelado = std::move(cancelado);
    if (oDaoImportarArquivo)
        oDaoImportarArquivo->setCancelado(FCancelado);
}

void TImportarArquivo::Passo(qint64 maximo, qint64 posicao, const QString &texto) const
{
    if (FOnStep)
        FOnStep(maximo, posicao, texto);
}

void TImportarArquivo::PrepararImportacaoNovoLote(int idLayout, const TRecParamArquivo &ParamArquivo,
                                                  const TRecParamTratamentoImp &ParamTratamento,
                                                  const TRecParamNovoLote &ParamNovoLote)
{
    this->ParamNovoLote = ParamNovoLote;
    // The validity covers whole days: from the first second of the first
    // to the last second of the last.
    this->ParamNovoLote.VigenciaInicio = QDateTime(ParamNovoLote.VigenciaInicio.date(), QTime(0, 0, 0));
    // Whatever times were given, the lot runs from 00:00:00 on the start date to 23:59:59 on the
    // end date.
    this->ParamNovoLote.VigenciaFim = QDateTime(ParamNovoLote.VigenciaFim.date(), QTime(23, 59, 59));
    Preparar(idLayout, ParamArquivo, ParamTratamento, TTipoLoteImportacao::tliNovoLote);
}

void TImportarArquivo::PrepararImportacaoComplemento(int idLayout, const TRecParamArquivo &ParamArquivo,
                                                     const TRecParamTratamentoImp &ParamTratamento,
                                                     const TRecParamLoteComplemento &ParamLoteComplemento)
{
    this->ParamLoteComplemento = ParamLoteComplemento;
    Preparar(idLayout, ParamArquivo, ParamTratamento, TTipoLoteImportacao::tliComplemento);
}

// Each column row of the layout becomes a TColunaImportacao. The yes/no fields go through
// TDAO::StrToBoolean.
std::vector<TColunaImportacao> TImportarArquivo::CarregarColunas(int idLayout) const
{
    TDaoLayoutColuna dao(Conexao);
    dao.Selecionar(0, idLayout);
    std::vector<TColunaImportacao> colunas;
    for (dao.First(); !dao.isEOF(); dao.Next()) {
        TColunaImportacao c;
        c.idImportacaoCampo = int(dao.FieldByName(QStringLiteral("id_ImportacaoCampo")).asInteger());
        c.ColunaDesc = dao.FieldByName(QStringLiteral("nm_DescCampo")).asString();
        c.Tabela = dao.FieldByName(QStringLiteral("imp_Tabela")).asString();
        c.Campo = dao.FieldByName(QStringLiteral("imp_Coluna")).asString();
        c.TipoCampo = IDToRegTipoCampo(dao.FieldByName(QStringLiteral("id_TipoCampo")).asString());
        c.Formato = dao.FieldByName(QStringLiteral("col_Formato")).asString();
        c.TamanhoMax = dao.FieldByName(QStringLiteral("imp_TamanhoMax")).asFloat();
        c.UsaSinonimo = TDAO::StrToBoolean(dao.FieldByName(QStringLiteral("imp_UsaSinonimo")).asString());
        c.TabelaSinonimo = dao.FieldByName(QStringLiteral("Tab_Nome_Sinonimo")).asString();
        c.Numero = int(dao.FieldByName(QStringLiteral("col_Numero")).asInteger());
        c.Ignorar = TDAO::StrToBoolean(dao.FieldByName(QStringLiteral("col_IgnorarColuna")).asString());
        c.ValorFixo = dao.FieldByName(QStringLiteral("col_ValorFixo")).asString();
        colunas.push_back(std::move(c));
    }
    return colunas;
}

void TImportarArquivo::Preparar(int idLayout, const TRecParamArquivo &ParamArquivo,
                                const TRecParamTratamentoImp &ParamTratamento, TTipoLoteImportacao tipo)
{
    this->idLayout = idLayout;
    this->ParamArquivo = ParamArquivo;
    ParamTratamentoImp = ParamTratamento;
    TipoLoteImportacao = tipo;
    // Dropping the old DAO first makes isImportacaoPronta false while loading and after any
    // failure, instead of reporting the previous import.
    oDaoImportarArquivo.reset();
    Fonte.reset();

    Passo(0, 0, QStringLiteral("Carregando arquivo: ") + ParamArquivo.FileName);
    // Excel or CSV is chosen by the parameter's file type, not by the file name.
    Arquivo = std::make_unique<TArquivoCSV>();
    if (ParamArquivo.idTipoArquivoLayout == TRegTipoArquivoLayout::talExcel)
        Arquivo->CarregarArquivoExcel(ParamArquivo.FileName);
    else
        Arquivo->CarregarArquivo(ParamArquivo.FileName);
    Fonte = std::make_unique<TFonteArquivoImportacao>(*Arquivo, ParamArquivo.SeparadorCSV, ParamArquivo.PossuiHeader);

    // The DAO stays local until its Preparar succeeds. On a throw it is destroyed and the member
    // stays null.
    auto dao = std::make_unique<TDaoImportarArquivo>(Conexao, CarregarColunas(idLayout));
    dao->setOnStep(FOnStep);
    dao->setCancelado(FCancelado);
    try {
        dao->Preparar(*Fonte);
    } catch (...) {
        Passo(0, 0, QString());
        throw;
    }
    Passo(0, 0, QString());
    oDaoImportarArquivo = std::move(dao);
}

const std::vector<TRegLogImportacao> *TImportarArquivo::getDtaSetLog() const
{
    // nullptr until a preparation has succeeded.
    return oDaoImportarArquivo ? &oDaoImportarArquivo->getLog() : nullptr;
}

const std::vector<TColunaImportacao> &TImportarArquivo::getColunas() const
{
    // A static empty vector keeps the returned reference valid before preparation.
    static const std::vector<TColunaImportacao> nenhuma;
    return oDaoImportarArquivo ? oDaoImportarArquivo->getColunas() : nenhuma;
}

int TImportarArquivo::getQtdeLeads() const
{
    return oDaoImportarArquivo ? oDaoImportarArquivo->getQtdeLeads() : 0;
}

void TImportarArquivo::VerificarTamanhos() const
{
    // A value larger than the server accepts would fail at the very end of
    // a long import.
    const qint64 limite = Conexao->ConsultarValor(QStringLiteral("SELECT @@max_allowed_packet"), Metodo).toLongLong();
    // A 64 KiB margin. For example, with a limit of 16777216, anything above 16711680 bytes is
    // refused.
    constexpr qint64 Folga = 64 * 1024;
    auto verificar = [&](qint64 tamanho, const QString &oque) {
        if (limite > 0 && tamanho + Folga > limite)
            throw std::runtime_error(
                (oque + QStringLiteral(" (") + MegaBytes(tamanho)
                 + QStringLiteral(" MB) é maior do que o banco de dados aceita gravar de uma vez (")
                 + MegaBytes(limite)
                 + QStringLiteral(" MB, max_allowed_packet). Peça ao administrador do banco de dados para aumentar "
                                  "este limite ou divida o arquivo. Nada foi gravado."))
                    .toStdString());
    };
    verificar(Arquivo->getConteudo().size(), QStringLiteral("O arquivo"));
    // The preview is measured by TConteudoXMLImportacao::Tamanho from the same columns, source and
    // inconsistent lines that the upload below uses.
    verificar(TConteudoXMLImportacao::Tamanho(getColunas(), *Fonte, oDaoImportarArquivo->getLinhasComInconsistencia()),
              QStringLiteral("O conteúdo da pré-visualização do arquivo"));
}

qint64 TImportarArquivo::CriarLote() const
{
    // A complement reuses the given lot without touching the database.
    if (TipoLoteImportacao == TTipoLoteImportacao::tliComplemento)
        return ParamLoteComplemento.idLote;
    // The new lot is created inside the caller's transaction, so a later failure takes it away
    // with everything else.
    Passo(0, 0, QStringLiteral("Criando novo lote"));
    TDaoLote lote(Conexao);
    return lote.CriarNovoLote(ParamNovoLote.Descricao, ParamNovoLote.idSkill, ParamNovoLote.VigenciaInicio,
                              ParamNovoLote.VigenciaFim, true, ParamNovoLote.ConsultaListaRestritiva, QString(), 0);
}

TRetExecutarImportacao TImportarArquivo::ExecutarImportacao()
{
    // The DAO is checked first, since getQtdeLeads, VerificarTamanhos and the scripts all need it.
    if (!oDaoImportarArquivo)
        throw std::runtime_error("A importação não foi preparada.");
    if (oDaoImportarArquivo->getQtdeLeads() == 0)
        throw std::runtime_error(MsgSemLinhas.toStdString());
    VerificarTamanhos();

    try {
        return DaoApoio::EmTransacao(Conexao, Metodo, [&] {
            TRetExecutarImportacao ret;
            ret.idLote = CriarLote();
            // An id of 0 or less counts as a failure and throws, which undoes the transaction.
            if (ret.idLote <= 0)
                throw EErroBanco(QStringLiteral("Não foi possível criar o novo lote. Nada foi importado."));

            Passo(0, 0, QStringLiteral("Criando novo registro do arquivo"));
            TDaoArquivo arquivo(Conexao);
            // A blank idSkill is recorded as "all skills"; the command line passes an empty string
            // for that.
            const bool todosSkills = ParamTratamentoImp.idSkill.trimmed().isEmpty();
            ret.idArquivo = arquivo.CriarNovoArquivo(
                QFileInfo(ParamArquivo.FileName).fileName(), idLayout, ParamArquivo.idTipoArquivoLayout, ret.idLote,
                TipoLoteImportacao == TTipoLoteImportacao::tliComplemento, ParamArquivo.SeparadorCSV,
                ParamTratamentoImp.DescansoTelefone, ParamTratamentoImp.DescansoCPF,
                ParamTratamentoImp.LeadAbertoTelefone, ParamTratamentoImp.LeadAbertoCPF, todosSkills,
                ParamTratamentoImp.DiasDescanso, oDaoImportarArquivo->getQtdeLeads());
            if (ret.idArquivo <= 0)
                throw EErroBanco(QStringLiteral("Não foi possível criar o registro do arquivo. Nada foi importado."));

            oDaoImportarArquivo->ExecutarScripts(*Fonte, idCampanha, ret.idLote, ret.idArquivo, ParamTratamentoImp);

            Passo(0, 0, QStringLiteral("Upload do arquivo importado"));
            arquivo.UploadArquivo(ret.idArquivo, Arquivo->getConteudo());
            Passo(0, 0, QStringLiteral("Upload do conteúdo do arquivo importado"));
            TConteudoXMLImportacao xml(getColunas(), *Fonte, oDaoImportarArquivo->getLinhasComInconsistencia());
            // The preview is produced piece by piece through xml.Proxima instead of being built
            // whole in memory.
            arquivo.UploadConteudoArquivoXML(ret.idArquivo, [&xml](QByteArray &parte) { return xml.Proxima(parte); });
            Passo(0, 0, QStringLiteral("Calculando quantidade de registros válidos"));
            arquivo.AtualizarQtdeValidos(ret.idArquivo);
            // Cancellation is checked once more after the last step. Throwing here, inside the
            // transaction, undoes everything, uploads included.
            if (FCancelado && FCancelado())
                throw ECancelamentoImportacao();
            return ret;
        });
    } catch (...) {
        // A failure inside the transaction clears the progress text before it is rethrown. The
        // size check above throws before this try and does not.
        Passo(0, 0, QString());
        throw;
    }
}
