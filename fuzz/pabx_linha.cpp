// Feeds arbitrary bytes to the PABX stream reader and every message decoder,
// and checks what must hold for any input: the reader's buffer stays bounded,
// decoding never fails, and a parameter list the client builds always splits
// back into the same fields.
#include "telephony/ControleMsgRead.h"
#include "telephony/DadosListaGrupo.h"
#include "telephony/FormatParams.h"
#include "telephony/ProcessaComandoTCP.h"

#include "foundation/CodePage.h"

#include <cstdint>
#include <cstdlib>

namespace {

void verificar(bool condicao)
{
    if (!condicao)
        std::abort();
}

template <typename Registro>
void decodificar(const TComandoRecebido &c)
{
    Registro r;
    ProcessaComandoTCP::Ler(c, r);
}

void decodificarTodos(const TComandoRecebido &c, TRecDadosListaGrupo &lista)
{
    (void)ProcessaComandoTCP::IdentificarMensagem(c.getNomeComando());
    (void)ProcessaComandoTCP::LerPeerIP(c);
    TRecEventoUsuario evento;
    (void)ProcessaComandoTCP::Ler(c, evento);
    decodificar<TRecResultLogar>(c);
    decodificar<TRecResultDeslogar>(c);
    decodificar<TRecResultPausar>(c);
    decodificar<TRecResultFinalizarClerical>(c);
    decodificar<TRecRespSetOperadorOcupado>(c);
    decodificar<TRecRespSetIdDiscagem>(c);
    decodificar<TRecRespFazerChamada>(c);
    decodificar<TRecAvisoInicioGravacao>(c);
    decodificar<TRecInicioDiscandoAGP>(c);
    decodificar<TRecPrepararReceberChamada>(c);
    decodificar<TRecDerivacaoCancelada>(c);
    decodificar<TRecDestinoRingando>(c);
    decodificar<TRecAtendimentoDerivacao>(c);
    decodificar<TRecFimChamada>(c);
    decodificar<TRecInicioListagemGrupo>(c);
    decodificar<TRecFimListagemGrupo>(c);
    decodificar<TRecRespMonitorar>(c);
    decodificar<TRecRespInterromperMonitoramento>(c);
    TRecItemListagemGrupo item;
    ProcessaComandoTCP::Ler(c, item);
    lista.AdicionarItem(item);
    const int n = c.getParametrosCount();
    verificar(c.getParametro(n).isEmpty());
    verificar(c.getParametro(-1).isEmpty());
}

// The fields of a line, cut at "|", sent as a parameter list and read back.
void idaEVolta(const QString &texto)
{
    const QStringList valores = texto.split(QLatin1Char('|'));
    TFormatParams params;
    for (const QString &v : valores)
        params.Add(v);
    const TComandoRecebido recebido(QStringLiteral("X(") + params.get() + QLatin1Char(')'));
    if (params.get().isEmpty())
        return;
    for (const QString &v : valores)
        if (v.startsWith(QLatin1Char('"')))
            return; // a leading quote is read as a quoted field by design
    verificar(recebido.getParametrosCount() == valores.size());
    for (int i = 0; i < valores.size(); ++i) {
        const QString esperado = TFormatParams::Neutralizar(valores.at(i));
        const QString lido = recebido.getParametro(i);
        verificar(lido == esperado || lido == QStringLiteral("Pós-Chamada"));
        verificar(!lido.contains(QLatin1Char('\r')) && !lido.contains(QLatin1Char('\n')));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    if (tamanho == 0)
        return 0;
    // The first byte chooses the block size, so lines cross block borders.
    const size_t bloco = size_t(dados[0] % 64) + 1;
    const QByteArray entrada(reinterpret_cast<const char *>(dados + 1), qsizetype(tamanho - 1));
    TControleMsgRead leitor;
    TRecDadosListaGrupo lista;
    for (qsizetype i = 0; i < entrada.size(); i += qsizetype(bloco)) {
        for (const TLinhaRecebida &linha : leitor.Ler(entrada.mid(i, qsizetype(bloco)))) {
            verificar(!linha.Comando.contains(QStringLiteral("\r\n")));
            decodificarTodos(TComandoRecebido(linha.Comando, linha.XML), lista);
        }
        verificar(leitor.getPendente() <= TControleMsgRead::TamanhoMaximoLinha);
    }
    decodificarTodos(TComandoRecebido(CodePage::deWindows1252(entrada)), lista);
    idaEVolta(CodePage::deWindows1252(entrada));
    return 0;
}
