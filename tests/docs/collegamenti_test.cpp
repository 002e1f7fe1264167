// The README is the front page: every page of docs/ is reached from it, and
// no link of the README or of a page leads nowhere.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "support/cartella_temporanea.h"

namespace {

const std::filesystem::path sorgenti = CARTELLA_SORGENTI;

// The targets of the Markdown links and pictures of a page that lie in the
// sources (no address of the web), without their anchors.
std::set<std::string> collegamenti(const std::string& pagina) {
  std::set<std::string> r;
  static const std::regex collegamento(R"(\]\(([^)#\s]+)(#[^)\s]*)?\))");
  for (std::sregex_iterator i(pagina.begin(), pagina.end(), collegamento), fine; i != fine; ++i) {
    const std::string bersaglio = (*i)[1];
    if (bersaglio.find("://") == std::string::npos) r.insert(bersaglio);
  }
  return r;
}

}  // namespace

TEST(CollegamentiTest, TheReadmeLinksEveryPageOfDocsAndEveryLinkLeadsToAFile) {
  const std::set<std::string> dal_readme = collegamenti(leggi_tutto(sorgenti / "README.md"));
  std::vector<std::filesystem::path> pagine = {sorgenti / "README.md"};
  for (const auto& e : std::filesystem::directory_iterator(sorgenti / "docs")) {
    if (e.path().extension() != ".md") continue;
    pagine.push_back(e.path());
    const std::string nome = "docs/" + e.path().filename().string();
    EXPECT_TRUE(dal_readme.count(nome)) << "the README does not link " << nome;
  }
  EXPECT_TRUE(dal_readme.count("docs/vista.png")) << "the README shows no picture of the page";
  ASSERT_GE(pagine.size(), 8u);
  for (const std::filesystem::path& p : pagine) {
    for (const std::string& bersaglio : collegamenti(leggi_tutto(p))) {
      EXPECT_TRUE(std::filesystem::exists(p.parent_path() / bersaglio))
          << p.filename() << " links " << bersaglio << ", which is not there";
    }
  }
}
