#pragma once

#include <QList>
#include <QString>

#include <initializer_list>
#include <optional>
#include <vector>

// The fixed mapping of one lookup enumeration to the keys stored in the
// database (decimal texts) and to its display text. The first item is the
// enumeration's "none" member; enumerations of special meanings name an
// "others" member that every unlisted key reads as.
template <typename E>
class TTabelaEnum
{
public:
    static constexpr int SemId = -1;

    struct TItem
    {
        E Valor;
        int Id;           // SemId: the member has no key
        const char *Texto; // UTF-8 combo text or description; "" when none
    };

    TTabelaEnum(std::initializer_list<TItem> itens, std::optional<E> outros = std::nullopt)
        : FItens(itens), FOutros(outros)
    {
    }

    // The key text of a member; empty for members without a key.
    QString ToID(E valor) const
    {
        const TItem *item = procurar(valor);
        return item && item->Id != SemId ? QString::number(item->Id) : QString();
    }

    // The member of a key. An empty text gives the none member; any other text
    // that is not a listed key gives the others member, or the none member.
    E IDToReg(const QString &id) const
    {
        const QString texto = id.trimmed();
        if (texto.isEmpty())
            return FItens.front().Valor;
        bool ok = false;
        const qint64 numero = texto.toLongLong(&ok);
        if (ok)
            for (const auto &item : FItens)
                if (item.Id != SemId && item.Id == numero)
                    return item.Valor;
        return FOutros.value_or(FItens.front().Valor);
    }

    QString ToDesc(E valor) const
    {
        const TItem *item = procurar(valor);
        return item ? QString::fromUtf8(item->Texto) : QString();
    }

    // The members with a text, in member order (the choices of a combo).
    QList<TItem> getItensComTexto() const
    {
        QList<TItem> lista;
        for (const auto &item : FItens)
            if (*item.Texto)
                lista.append(item);
        return lista;
    }

private:
    const TItem *procurar(E valor) const
    {
        for (const auto &item : FItens)
            if (item.Valor == valor)
                return &item;
        return nullptr;
    }

    std::vector<TItem> FItens;
    std::optional<E> FOutros;
};

// The table of each enumeration, specialised beside the enumeration.
template <typename E>
const TTabelaEnum<E> &TabelaEnum();

template <typename E>
QString ToID(E valor)
{
    return TabelaEnum<E>().ToID(valor);
}

template <typename E>
QString ToDesc(E valor)
{
    return TabelaEnum<E>().ToDesc(valor);
}

template <typename E>
E IDToReg(const QString &id)
{
    return TabelaEnum<E>().IDToReg(id);
}

// Declares an enumeration's table and its named conversions
// (RegAtivoToID, IDToRegAtivo, ...).
#define BRISVANE_TABELA_ENUM(Tipo, Nome)                                                     \
    template <>                                                                          \
    const TTabelaEnum<Tipo> &TabelaEnum<Tipo>();                                         \
    inline QString Nome##ToID(Tipo valor) { return TabelaEnum<Tipo>().ToID(valor); }      \
    inline Tipo IDTo##Nome(const QString &id) { return TabelaEnum<Tipo>().IDToReg(id); }
