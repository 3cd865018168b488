// A group listing of 500 operators: decoding it from the received bytes and
// merging it into the stored listing, beside the plain cost of cutting the
// same bytes into lines. Target: the whole listing in under 2 ms.
#include "telephony/ControleMsgRead.h"
#include "telephony/DadosListaGrupo.h"
#include "telephony/ProcessaComandoTCP.h"

#include "foundation/CodePage.h"

#include <benchmark/benchmark.h>

namespace {

// Number of item lines the listing holds, and the count the decoding benchmark checks for.
constexpr int operadores = 500;

// Builds one start line, 500 item lines and one end line, each ending in CRLF, then encodes the
// text as Windows-1252 bytes as they would arrive.
QByteArray listagem()
{
    QString texto = QStringLiteral("InicioListagemGrupo(5000,5001;supervisor)\r\n");
    for (int i = 0; i < operadores; ++i) {
        // Status cycles from 0 to 6; only status 6 fills the fifth placeholder with 3, otherwise
        // that field is empty.
        const int status = i % 7;
        texto += QStringLiteral("ItemListagemGrupo(Operador Número %1;%2;5000;pa-%1;;%3;Descrição %3;%4;;%5;1;0;"
                                "1.0.0.1;2.3;%6;%7;2;Preditivo;10;Preditivo;Almoço;0;;;0;10.0.%8.%9)\r\n")
                     .arg(i)
                     .arg(1000 + i)
                     .arg(status)
                     .arg(i * 1000)
                     .arg(status == 6 ? QStringLiteral("3") : QString())
                     .arg(5000 + i)
                     .arg(70000 + i)
                     .arg(i / 250)
                     .arg(i % 250);
    }
    texto += QStringLiteral("FimListagemGrupo(5000,5001;supervisor;1;2;3;4;60)\r\n");
    return CodePage::paraWindows1252(texto);
}

void BM_DecodificarListaGrupo(benchmark::State &state)
{
    const QByteArray bytes = listagem();
    for (auto _ : state) {
        // A fresh reader and list per iteration keep any state from carrying over between
        // iterations.
        TControleMsgRead leitor;
        TRecDadosListaGrupo lista;
        for (const TLinhaRecebida &linha : leitor.Ler(bytes)) {
            const TComandoRecebido c(linha.Comando, linha.XML);
            // A name IdentificarMensagem does not recognise falls back to ConexaoAceita, which
            // reaches default and is skipped.
            switch (ProcessaComandoTCP::IdentificarMensagem(c.getNomeComando()).value_or(TMensagemPabx::ConexaoAceita)) {
            case TMensagemPabx::InicioListagemGrupo: lista.Limpar(); break;
            case TMensagemPabx::ItemListagemGrupo: {
                TRecItemListagemGrupo item;
                ProcessaComandoTCP::Ler(c, item);
                lista.AdicionarItem(item);
                break;
            }
            case TMensagemPabx::FimListagemGrupo: ProcessaComandoTCP::Ler(c, lista.DadosGerais); break;
            default: break;
            }
        }
        // Any count other than 500 operators marks the run as failed instead of reporting a time.
        if (lista.ListaOperadores.size() != operadores)
            state.SkipWithError("listagem incompleta");
        benchmark::DoNotOptimize(lista);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodificarListaGrupo)->Unit(benchmark::kMicrosecond);

void BM_SepararLinhas(benchmark::State &state)
{
    const QByteArray bytes = listagem();
    for (auto _ : state) {
        QList<QByteArray> linhas;
        qsizetype inicio = 0;
        // inicio moves past the two CRLF bytes; since the last line also ends in CRLF, all 502
        // lines are collected.
        for (qsizetype fim; (fim = bytes.indexOf("\r\n", inicio)) >= 0; inicio = fim + 2)
            linhas.append(bytes.mid(inicio, fim - inicio));
        benchmark::DoNotOptimize(linhas);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_SepararLinhas)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
