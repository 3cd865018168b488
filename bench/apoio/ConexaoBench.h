#pragma once

#include <memory>

class TDataModuleConexao;

// A connection to the benchmark's database through the settings file named
// by BRISVANE_CONFIG, with <%CAMP> mapped to the demo campaign's schema.
// nullptr (and a message on stderr) when there is no file or no connection.
std::unique_ptr<TDataModuleConexao> conectarBench();
