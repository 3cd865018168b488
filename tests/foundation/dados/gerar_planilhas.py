#!/usr/bin/python3
"""Writes the workbook fixtures of the lead file reader's tests, and the CSV
files that hold the same rows, with an independent workbook writer (openpyxl,
Debian python3-openpyxl). Run it from anywhere; it writes beside itself."""

import datetime
import os

import openpyxl

AQUI = os.path.dirname(os.path.abspath(__file__))

# The rows as a person sees them, and the cell values that show them.
CABECALHO = ["Nome", "Telefone", "Valor", "Nascimento", "Contato", "Obs", "Ativo"]
LINHAS = [
    ["José da Conceição", 11987654321, 1234.5, datetime.date(2020, 12, 31),
     datetime.datetime(2021, 3, 4, 14, 30), 'diz "olá"; até logo', True],
    ["Maria Antônia", 1133334444, 10, datetime.date(1999, 1, 2), None, None, False],
    None,  # a row without values inside the data
    ["Ângela", None, 0.25, None, datetime.datetime(2022, 11, 5, 8, 5), "011", None],
]
VISTAS = [
    ["José da Conceição", "11987654321", "1234.5", "31/12/2020", "04/03/2021 14:30", 'diz "olá"; até logo',
     "VERDADEIRO"],
    ["Maria Antônia", "1133334444", "10", "02/01/1999", "", "", "FALSO"],
    None,
    ["Ângela", "", "0.25", "", "05/11/2022 08:05", "011"],
]


def campo_csv(texto):
    if any(c in texto for c in ';"'):
        return '"' + texto.replace('"', '""') + '"'
    return texto


def escrever_csv(nome, codificacao, bom):
    linhas = [";".join(CABECALHO)]
    for vista in VISTAS:
        linhas.append("" if vista is None else ";".join(campo_csv(v) for v in vista))
    dados = ("\r\n".join(linhas) + "\r\n").encode(codificacao)
    with open(os.path.join(AQUI, nome), "wb") as f:
        f.write((b"\xef\xbb\xbf" if bom else b"") + dados)


def escrever_planilha():
    livro = openpyxl.Workbook()
    folha = livro.active
    folha.title = "Leads"
    folha.append(CABECALHO)
    for numero, linha in enumerate(LINHAS, start=2):
        if linha is None:
            continue
        for coluna, valor in enumerate(linha, start=1):
            if valor is None:
                continue
            celula = folha.cell(row=numero, column=coluna, value=valor)
            if isinstance(valor, datetime.datetime):
                celula.number_format = "dd/mm/yyyy hh:mm"
            elif isinstance(valor, datetime.date):
                celula.number_format = "dd/mm/yyyy"
    # An empty cell that only has a style does not make a field.
    folha.cell(row=3, column=9).number_format = "0.00"
    outra = livro.create_sheet("Outra")
    outra.append(["não", "deve", "ser", "lida"])
    livro.save(os.path.join(AQUI, "leads.xlsx"))


if __name__ == "__main__":
    escrever_planilha()
    escrever_csv("leads_utf8.csv", "utf-8", True)
    escrever_csv("leads_1252.csv", "cp1252", False)
