#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

#include <QByteArray>
#include <QChar>
#include <QDateTime>

// Table <%CAMP>.Arquivo: an imported lead file with the file itself and its
// previewed data (blobs), the treatments used, the counts of lines and valid
// leads, and its release status.
//
// Status lifecycle: created not released (1) with its leads in import;
// release (from 1 or 3) makes it released (2) and its leads active, or
// reopens them when it was discontinued; discontinue (only from 2) makes it
// discontinued (3) and finishes its open leads; delete (any status) removes
// the file and every trace of its leads, and its lot when nothing else holds
// it. Each operation reads the file's status under a row lock inside its
// transaction and refuses (EErroBanco with one of the messages below) when
// that status no longer allows it, so two users acting on the same file never
// both go through. A file whose leads were already worked (calls, operators'
// tabulations, audits, blocks) is never deleted.
//
// The selects leave the blobs out (a list of files would carry every file);
// getArquivoFisico and getConteudoArquivoXML read them for one file.
class TDaoArquivo : public TDAO
{
public:
    explicit TDaoArquivo(TDataModuleConexao *conexao = nullptr);

    // One file and/or the files of one lot (0: not given), newest first.
    int Selecionar(qint64 idArquivo, qint64 idLote);
    // The files imported since the day UltimosDias before today (0 or less:
    // any date) of a skill (0: any), newest first.
    int SelecionarPorDias(int UltimosDias, int idSkill);

    // A new file record (imported now, not released, valid leads not yet
    // counted), in a transaction of its own; answers its key. The name is
    // kept without its folder; a null separator (a workbook) is stored as NULL.
    qint64 CriarNovoArquivo(const QString &NomeArquivo, int idLayout, TRegTipoArquivoLayout idTipoArquivoLayout,
                            qint64 idLote, bool Complemento, QChar SeparadorCSV, bool RegraDescansoTel,
                            bool RegraDescansoCPF, bool RegraLeadAbertoTel, bool RegraLeadAbertoCPF,
                            bool RegraTodosSkills, int RegraDescansoDias, qint64 TotalRegistros);
    // The imported file's bytes and the preview saved as XML, each sent to
    // the server in pieces (the preview as `partes` makes them).
    using TProdutorPartes = TDataModuleConexao::TProdutorPartes;
    void UploadArquivo(qint64 idArquivo, const QByteArray &Conteudo);
    void UploadConteudoArquivoXML(qint64 idArquivo, const QByteArray &XML);
    void UploadConteudoArquivoXML(qint64 idArquivo, const TProdutorPartes &partes);
    QByteArray getArquivoFisico(qint64 idArquivo);
    QByteArray getConteudoArquivoXML(qint64 idArquivo);

    // Counts the file's valid leads: those whose current history row is still
    // the initial one and open (category kind below 10).
    void AtualizarQtdeValidos(qint64 idArquivo);

    // Puts the file's leads into production, or reopens those a discontinue
    // finished when the file is discontinued; the first release time is kept.
    // The status stored decides which; `ArquivoDescontinuado` is what the
    // caller's list showed.
    void LiberarArquivo(qint64 idArquivo, int idUsuario, bool ArquivoDescontinuado);
    // Finishes every open lead of a released file with the discontinued-lead
    // tabulation (the leads leave production).
    void DescontinuarArquivo(qint64 idArquivo, int idUsuario);
    // Removes the file, its leads with their customer data, phones, history,
    // schedules and locks, and the file's lot when it then holds no lead, no
    // file and no group setting. `idLote` is the lot the caller's list showed;
    // the lot stored with the file is the one considered.
    void ExcluirArquivo(qint64 idArquivo, qint64 idLote);

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    static inline const QString MsgArquivoNaoEncontrado =
        QStringLiteral("O arquivo não foi encontrado. Ele pode ter sido excluído por outro usuário; atualize a lista.");
    static inline const QString MsgLiberarNaoPermitido =
        QStringLiteral("O arquivo não pode ser liberado: ele já está liberado. Atualize a lista.");
    static inline const QString MsgDescontinuarNaoPermitido =
        QStringLiteral("O arquivo não pode ser descontinuado: apenas um arquivo liberado pode ser descontinuado. "
                       "Atualize a lista.");
    static inline const QString MsgExcluirLeadsTrabalhados =
        QStringLiteral("Não foi possível excluir este arquivo: seus leads já foram trabalhados (ligações, tabulações "
                       "de operadores, auditorias ou bloqueios).\r\rDica: você pode DESCONTINUAR o arquivo.");

    qint64 id_Arquivo = 0;
    QDateTime arq_DataImportacao;
    QDateTime arq_DataLiberacao; // invalid until the first release
    QString arq_Nome;
    TRegStatusImportacao id_StatusImportacao = TRegStatusImportacao::siNenhum;
    int id_Layout = 0;
    TRegTipoArquivoLayout id_TipoArquivoLayout = TRegTipoArquivoLayout::talNenhum;
    qint64 id_Lote = 0;
    bool arq_Complemento = false;
    QString arq_SeparadorCSV;
    bool arq_RegraDescansoTel = false;
    bool arq_RegraDescansoCPF = false;
    bool arq_RegraLeadAbertoTel = false;
    bool arq_RegraLeadAbertoCPF = false;
    bool arq_RegraBuscarTodosSkills = false;
    int arq_RegraDescansoDias = 0;
    qint64 arq_QtdeTotal = 0;
    qint64 arq_QtdeValidos = -1;
    QString sta_Desc;
    QString lot_Desc;
    QString skl_Desc;
    QString lay_Desc;
    QString tpa_Desc;

private:
    struct TArquivoTravado
    {
        TRegStatusImportacao Status;
        qint64 idLote;
    };
    // The file's row locked until the transaction ends; raises
    // MsgArquivoNaoEncontrado when it is gone.
    TArquivoTravado Travar(qint64 idArquivo);
    void GravarBlob(qint64 idArquivo, const QString &coluna, const TProdutorPartes &partes);
    // Pieces of `valor`, which must outlive them.
    static TProdutorPartes PartesDe(const QByteArray &valor);
    QByteArray LerBlob(qint64 idArquivo, const QString &coluna);
    bool isLeadsTrabalhados(qint64 idArquivo);
};
