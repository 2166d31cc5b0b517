#include "tools/sim/parts.h"

#include <filesystem>
#include <stdexcept>

#include "engine/system/files.h"
#include "engine/system/process_runner.h"

namespace fs = std::filesystem;

namespace {

// The number after "key": in kivo-sim's JSON.
double json_number(const std::string& json, const std::string& key) {
  std::size_t at = json.find("\"" + key + "\": ");
  if (at == std::string::npos) throw std::runtime_error("a part gave no " + key);
  return std::stod(json.substr(at + key.size() + 4));
}

}  // namespace

Totals simulate_in_parts(const PartsRun& how, const std::vector<std::string>& corpus, const std::string& conf) {
  fs::path dir = fs::path(how.snapshot_dir) / "parts";
  fs::create_directories(dir);
  std::string conf_path = (dir / "aac.conf").string();
  if (!write_file(conf_path, conf)) throw std::runtime_error("cannot write " + conf_path);
  std::vector<Pipeline> parts;
  std::vector<std::string> outputs;
  for (std::size_t start = 0; start < corpus.size(); start += how.part_size) {
    std::string text;
    for (std::size_t i = start; i < corpus.size() && i < start + how.part_size; ++i) text += corpus[i] + "\n";
    std::string name = std::to_string(start);
    std::string corpus_path = (dir / (name + ".txt")).string();
    if (!write_file(corpus_path, text)) throw std::runtime_error("cannot write " + corpus_path);
    Argv argv = {how.program, "--config", conf_path, "--corpus", corpus_path, "--json"};
    argv.insert(argv.end(), how.shared_arguments.begin(), how.shared_arguments.end());
    if (start > 0) {
      argv.push_back("--logs");
      argv.push_back((fs::path(how.snapshot_dir) / name).string());
    }
    outputs.push_back((dir / (name + ".json")).string());
    parts.push_back({{argv}, {outputs.back()}});
  }
  PipelinesResult ran = processes().run_pipelines(parts, no_limit);
  bool all_ended_well = ran.complete();
  for (const auto& statuses : ran.statuses) all_ended_well = all_ended_well && statuses == std::vector<int>{0};
  if (!all_ended_well) throw std::runtime_error("a part of the check did not run to its end");
  Totals t;
  for (const auto& out : outputs) {
    std::string json = read_file(out);
    t.sentences += static_cast<int>(json_number(json, "sentences"));
    t.words += static_cast<int>(json_number(json, "words"));
    t.characters += static_cast<int>(json_number(json, "characters"));
    t.presses += static_cast<int>(json_number(json, "presses"));
    t.scan_steps += static_cast<int>(json_number(json, "scan_steps"));
    t.seconds += json_number(json, "seconds");
  }
  if (t.sentences != static_cast<int>(corpus.size())) throw std::runtime_error("a part did not write its sentences");
  return t;
}
