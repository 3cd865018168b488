#!/usr/bin/env python3
"""Writes a lead file for the demo import layout (layout 1): Windows-1252,
";" separated, a header line, two phones a line (each after its area code).

    bench/gerar_arquivo_leads.py LINHAS ARQUIVO [LEADS_NA_CAMPANHA]

Realistic names, valid CPFs, e-mails, cities with their UF, birth dates and
plan values. Some lines repeat a phone of an earlier line, some give a phone
or a CPF of the leads bench/gerar_campanha.sh created (LEADS_NA_CAMPANHA of
them, 0 for none), and some carry values the import refuses (a date that
does not exist, a value that is not a number, a UF too long).
"""
import random
import sys

NOMES = ["Ana", "Bruno", "Carla", "Diego", "Elisa", "Fábio", "Gisele", "Hugo", "Iara", "João", "Júlia",
         "Luís", "Márcia", "Nélson", "Otávio", "Patrícia", "Quitéria", "Renê", "Sônia", "Tânia", "Úrsula",
         "Vinícius", "Wagner", "Yara", "Zélia", "Antônio", "Conceição", "Francisco", "José", "Maria",
         "Raimundo", "Sebastião", "Letícia", "Lúcia", "Inês", "Caio", "Débora", "Emília", "Gustavo", "Heloísa"]
SOBRENOMES = ["Silva", "Santos", "Oliveira", "Souza", "Rodrigues", "Ferreira", "Alves", "Pereira", "Lima",
              "Gomes", "Ribeiro", "Carvalho", "Araújo", "Melo", "Barbosa", "Cardoso", "Magalhães", "Conceição",
              "Brandão", "Falcão", "Gonçalves", "Simões", "Assunção", "Guimarães", "Nóbrega", "Antunes"]
CIDADES = [("SÃO PAULO", "SP", 11), ("CAMPINAS", "SP", 19), ("RIO DE JANEIRO", "RJ", 21),
           ("NITERÓI", "RJ", 21), ("BELO HORIZONTE", "MG", 31), ("CURITIBA", "PR", 41),
           ("PORTO ALEGRE", "RS", 51), ("FLORIANÓPOLIS", "SC", 48), ("GOIÂNIA", "GO", 62),
           ("BRASÍLIA", "DF", 61), ("SALVADOR", "BA", 71), ("RECIFE", "PE", 81), ("FORTALEZA", "CE", 85),
           ("BELÉM", "PA", 91), ("MANAUS", "AM", 92), ("SÃO LUÍS", "MA", 98), ("MACEIÓ", "AL", 82),
           ("JOÃO PESSOA", "PB", 83), ("CUIABÁ", "MT", 65), ("VITÓRIA", "ES", 27)]
DDDS_CAMPANHA = (11, 21, 31, 41, 51)  # as bench/gerar_campanha.sh spreads its phones


def cpf_valido(base):
    digitos = [int(c) for c in f"{base:09d}"]
    for pesos in (range(10, 1, -1), range(11, 1, -1)):
        soma = sum(d * p for d, p in zip(digitos, pesos))
        resto = soma * 10 % 11
        digitos.append(0 if resto == 10 else resto)
    s = "".join(map(str, digitos))
    return f"{s[:3]}.{s[3:6]}.{s[6:9]}-{s[9:]}"


def sem_acento(texto):
    return texto.lower().translate(str.maketrans("áâãàéêíóôõúüç", "aaaaeeiooouuc"))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    linhas = int(sys.argv[1])
    destino = sys.argv[2]
    na_campanha = int(sys.argv[3]) if len(sys.argv) > 3 else 0
    rnd = random.Random(20261214)
    ja_usados = []  # phones of earlier lines, for repetitions
    with open(destino, "w", encoding="cp1252", newline="") as f:
        f.write("NOME;CPF;E-MAIL;DDD;TELEFONE;DDD;TELEFONE 2;CIDADE;UF;DATA NASCIMENTO;VALOR DO PLANO\r\n")
        for i in range(1, linhas + 1):
            nome = f"{rnd.choice(NOMES)} {rnd.choice(SOBRENOMES)} {rnd.choice(SOBRENOMES)}"
            if na_campanha and i % 50 == 0:
                seq = rnd.randint(1, na_campanha)  # a CPF of a lead of the campaign
                doc = f"{seq * 7919 % 100000000000:011d}"
                cpf = f"{doc[:3]}.{doc[3:6]}.{doc[6:9]}-{doc[9:]}"
            else:
                cpf = cpf_valido(rnd.randrange(1, 999999999))
            partes = nome.split()
            email = f"{sem_acento(partes[0])}.{sem_acento(partes[-1])}{i}@exemplo.com.br"
            cidade, uf, ddd = rnd.choice(CIDADES)
            sorteio = rnd.random()
            if na_campanha and sorteio < 0.05:
                seq = rnd.randint(1, na_campanha)  # a mobile of a lead of the campaign
                ddd1, tel1 = DDDS_CAMPANHA[seq % 5], f"9{seq:08d}"
            elif ja_usados and sorteio < 0.08:
                ddd1, tel1 = rnd.choice(ja_usados)  # repeated in the file
            else:
                ddd1, tel1 = ddd, f"9{rnd.randrange(60000000, 100000000)}"
            if len(ja_usados) < 100000:
                ja_usados.append((ddd1, tel1))
            elif rnd.random() < 0.01:
                ja_usados[rnd.randrange(len(ja_usados))] = (ddd1, tel1)
            if rnd.random() < 0.1:
                ddd2, tel2 = "", ""  # one phone only
            else:
                ddd2, tel2 = ddd, f"{rnd.choice('2345')}{rnd.randrange(1000000, 10000000)}"
            nascimento = f"{rnd.randint(1, 28):02d}/{rnd.randint(1, 12):02d}/{rnd.randint(1940, 2006)}"
            valor = f"{rnd.randint(19, 499)},{rnd.choice(('90', '00', '50'))}"
            if i % 97 == 0:
                nascimento = "31/02/1985"  # no such day
            if i % 131 == 0:
                valor = "R$ abc"
            if i % 211 == 0:
                uf = "SPX"
            f.write(f"{nome};{cpf};{email};{ddd1};{tel1};{ddd2};{tel2};{cidade};{uf};{nascimento};{valor}\r\n")


if __name__ == "__main__":
    main()
