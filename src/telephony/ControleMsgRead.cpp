#include "telephony/ControleMsgRead.h"

#include "foundation/CodePage.h"
#include "foundation/Log.h"

namespace {

const QByteArray prefixoXML = QByteArrayLiteral("XMLData:");

// Windows-1252 and Latin-1 differ only in 0x80..0x9F; a line without those
// bytes (nearly every line) needs no code-page conversion.
QString texto(const QByteArray &bytes)
{
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b <= 0x9f)
            return CodePage::deWindows1252(bytes);
    }
    return QString::fromLatin1(bytes);
}

} // namespace

QList<TLinhaRecebida> TControleMsgRead::Ler(const QByteArray &bloco)
{
    QList<TLinhaRecebida> saida;
    // A CR at the end of the kept bytes may pair with an LF at the start of the block.
    qsizetype busca = qMax<qsizetype>(0, FPendente.size() - 1);
    FPendente += bloco;
    qsizetype inicio = 0;
    while (true) {
        const qsizetype fim = FPendente.indexOf("\r\n", qMax(busca, inicio));
        if (fim < 0)
            break;
        TratarLinha(FPendente.mid(inicio, fim - inicio), saida);
        inicio = fim + 2;
    }
    FPendente.remove(0, inicio);
    if (FPendente.size() > TamanhoMaximoLinha) {
        // Keep a trailing CR: it may be the first half of the line end.
        const bool crFinal = FPendente.endsWith('\r');
        Descartar(FPendente.size());
        FPendente = crFinal ? QByteArray("\r") : QByteArray();
        FDescartando = true;
    }
    return saida;
}

void TControleMsgRead::Limpar()
{
    FPendente.clear();
    FComando.clear();
    FAguardandoXML = false;
    FDescartando = false;
}

void TControleMsgRead::TratarLinha(const QByteArray &linha, QList<TLinhaRecebida> &saida)
{
    if (FDescartando) {
        FDescartando = false;
        return;
    }
    if (linha.size() > TamanhoMaximoLinha) {
        Descartar(linha.size());
        return;
    }
    if (FAguardandoXML) {
        saida.append({texto(FComando.mid(prefixoXML.size())), texto(linha)});
        FComando.clear();
        FAguardandoXML = false;
    } else if (linha.startsWith(prefixoXML)) {
        FComando = linha;
        FAguardandoXML = true;
    } else {
        saida.append({texto(linha), QString()});
    }
}

void TControleMsgRead::Descartar(qsizetype tamanho)
{
    objLog.AdicionarErro(QStringLiteral("Linha recebida do PABX com mais de %1 bytes descartada (%2 bytes)%3")
                             .arg(TamanhoMaximoLinha)
                             .arg(tamanho)
                             .arg(FAguardandoXML ? QStringLiteral(", com a mensagem a que pertencia") : QString()),
                         QStringLiteral("TControleMsgRead.Ler"));
    FComando.clear();
    FAguardandoXML = false;
}
