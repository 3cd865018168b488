/*
 * Implements the customer panel's rules over a TDaoCRMPlanilha that this object owns, created on
 * the given connection. Carregar and Gravar both read the row by the lead id. Gravar reads it
 * again just before writing, so only name, e-mail and birth date change. The static helpers
 * (e-mail check, age text, birth-date parsing, validation and URL check) use no row and need no
 * load.
 */
#include "app/DadosClientePlanilha.h"

#include "data/ErroBanco.h"
#include "data/leads/DaoCRMPlanilha.h"
#include "foundation/Prompter.h"

const QString TDadosClientePlanilha::MsgNascimentoInvalido = QStringLiteral("Data de Nascimento inválida, verifique.");
const QString TDadosClientePlanilha::MsgURLRecusada =
    QStringLiteral("Somente endereços http:// ou https:// podem ser abertos. Endereço recusado: ");
const QString TDadosClientePlanilha::CaptionURL = QStringLiteral("Abrir URL");

TDadosClientePlanilha::TDadosClientePlanilha(TDataModuleConexao *Conexao, qint64 idPlanilha)
    : FConexao(Conexao), FidPlanilha(idPlanilha), oDaoCRM(std::make_unique<TDaoCRMPlanilha>(Conexao))
{
}

TDadosClientePlanilha::~TDadosClientePlanilha() = default;

bool TDadosClientePlanilha::Carregar()
{
    // The lead id goes as text; true only when exactly one row is read.
    return oDaoCRM->Selecionar({}, QString::number(FidPlanilha)) == 1;
}

TDadosClientePlanilha::TEdicao TDadosClientePlanilha::getEdicao() const
{
    return {oDaoCRM->crm_Nome, oDaoCRM->crm_Email, TFuncoes::DateToStr(oDaoCRM->crm_DataNascimento)};
}

bool TDadosClientePlanilha::isEmailInvalido(const QString &Email)
{
    const QString email = Email.trimmed();
    // A blank e-mail is allowed, since the field is optional; only a typed, malformed one counts.
    return !email.isEmpty() && !TFuncoes::isEmailValido(email);
}

QString TDadosClientePlanilha::getTextoIdade(const QDate &Hoje, const QDate &Nascimento)
{
    if (TFuncoes::isDataVazia(Nascimento))
        return {};
    const int idade = TFuncoes::getIdade(Hoje, Nascimento);
    // A birth date after Hoje gives a negative age, and so no text.
    return idade < 0 ? QString() : QString::number(idade) + QStringLiteral(" anos");
}

bool TDadosClientePlanilha::LerNascimento(const QString &Texto, QDate &Data)
{
    Data = {};
    // A field without a single digit, such as the bare mask, counts as empty and valid.
    if (TFuncoes::getSomenteNumeros(Texto).isEmpty())
        return true;
    // Two-digit day and month with a four-digit year; a day the month lacks gives an invalid date
    // and false.
    Data = QDate::fromString(Texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (TFuncoes::isDataVazia(Data)) {
        Data = {};
        return false;
    }
    return true;
}

bool TDadosClientePlanilha::ValidarAntesGravar(const TEdicao &Edicao, bool FinalizandoPosChamadaExcedido,
                                               const TControleFoco &FocoNome, const TControleFoco &FocoNascimento)
{
    // On timeout nothing is checked, so the automatic save is never stopped here.
    if (FinalizandoPosChamadaExcedido)
        return true;
    if (Edicao.Nome.trimmed().isEmpty())
        return TFuncoes::ExibirMsgCampoObrigatorio(QStringLiteral("Nome"), FocoNome);
    QDate nascimento;
    if (!LerNascimento(Edicao.Nascimento, nascimento)) {
        objPrompter().Aviso(MsgNascimentoInvalido, QStringLiteral("Nascimento"));
        // The focus callback is optional and called only when set.
        if (FocoNascimento)
            FocoNascimento();
        return false;
    }
    return true;
}

void TDadosClientePlanilha::Gravar(const TEdicao &Edicao)
{
    if (!Carregar())
        throw EErroBanco(QStringLiteral("TDadosClientePlanilha.Gravar: dados do cliente do Lead %1 não encontrados.")
                             .arg(FidPlanilha));
    oDaoCRM->crm_Nome = Edicao.Nome.trimmed();
    oDaoCRM->crm_Email = Edicao.Email;
    QDate nascimento;
    // An invalid typed date leaves the stored value. An empty field writes a null QDateTime, which
    // clears it, and a valid one is stored at midnight.
    if (LerNascimento(Edicao.Nascimento, nascimento))
        oDaoCRM->crm_DataNascimento = nascimento.isValid() ? QDateTime(nascimento, QTime(0, 0)) : QDateTime();
    oDaoCRM->Salvar();
}

TRetornoMsg TDadosClientePlanilha::getURLAbrir(const QString &URL, QUrl &Destino)
{
    TRetornoMsg ret;
    Destino = QUrl();
    const QString texto = URL.trimmed();
    if (texto.isEmpty()) {
        ret.setFalse(QStringLiteral("URL não informada."));
        return ret;
    }
    // An address typed without a scheme ("www.cliente.com.br") is a web address.
    const bool semEsquema = !texto.contains(QLatin1Char(':'));
    const QUrl url = QUrl(semEsquema ? QStringLiteral("http://") + texto : texto, QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    // Also refused: "mailto:x" for its scheme, and "http:x" for its empty host.
    if (!url.isValid() || (esquema != QLatin1String("http") && esquema != QLatin1String("https"))
        || url.host().isEmpty()) {
        ret.setFalse(MsgURLRecusada + texto);
        return ret;
    }
    Destino = url;
    ret.setTrue();
    return ret;
}
