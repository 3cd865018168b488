/*
 * Holds the destinations that are not inline: the mixed one finalises the mix before its writer,
 * the recording-file one writes a length byte and the packet bytes, and the per-party one creates
 * destinations lazily by party number.
 */
#include "audio/DestinoConversao.h"

#include "audio/ErroAudio.h"

void TDestinoMixagem::Finalizar()
{
    FMixagem.Finalizar();
    FEscritor->Finalizar();
}

void TDestinoUMP::Adicionar(const TPacoteAudio &pacote)
{
    const char tamanho = char(quint8(pacote.Registro.size()));
    if (!FSaida.putChar(tamanho) || FSaida.write(pacote.Registro) != pacote.Registro.size())
        throw EErroAudio(QStringLiteral("Erro ao gravar o arquivo de gravação: %1").arg(FSaida.errorString()));
}

void TDestinoSeparado::Adicionar(const TPacoteAudio &pacote)
{
    const size_t parte = size_t(pacote.Participante);
    // A party number past the end grows the vector to fit it.
    if (parte >= FDestinos.size())
        FDestinos.resize(parte + 1);
    if (!FDestinos[parte])
        FDestinos[parte] = FFabrica(pacote.Participante);
    FDestinos[parte]->Adicionar(pacote);
}

void TDestinoSeparado::Finalizar()
{
    for (const auto &destino : FDestinos)
        destino->Finalizar();
}
