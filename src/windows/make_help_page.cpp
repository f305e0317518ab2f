// Build tool: fills the help page's placeholders with the games and their
// pay tables. Usage: make_help_page <page> <output>
#include "windows/HelpPage.h"

#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

int main(int argc, char** argv)
{
    // Wrong usage exits with 2; failures to read, fill or write exit with 1.
    if (argc != 3) {
        std::cerr << "usage: make_help_page <page> <output>\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) {
            std::cerr << "make_help_page: cannot read " << argv[1] << '\n';
            return 1;
        }
        // Binary mode and stream-buffer iterators take the whole file byte for byte, with no
        // newline translation.
        const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string filled = helppage::fillPage(page);
        // trunc replaces any earlier output; a file that failed to open also fails the flush check
        // below.
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out << filled;
        if (!out.flush()) {
            std::cerr << "make_help_page: cannot write " << argv[2] << '\n';
            return 1;
        }
    } catch (const std::exception& e) {
        // Any std::exception, including one thrown by fillPage, ends the run with its message.
        std::cerr << "make_help_page: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
