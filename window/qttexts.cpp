#include "window/qttexts.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace velnor {

namespace {

struct Text {
    const char* context;
    const char* source;
    const char* romanian;
};

// The texts as Qt asks for them: its class (the translation context) and its English words, each
// with its accelerator (&) and its place holders (%1) kept where a text has them. Key names
// (Ctrl, Alt+Left...) and names of paper sizes stay as Qt gives them: they are read back as they
// are, or are the names printed on the keys and the paper.
const Text Texts[] = {
    // The context menus of a line edit and of a text box.
    {"QLineEdit", "&Undo", "Anuleaza"},
    {"QLineEdit", "&Redo", "Reface"},
    {"QLineEdit", "Cu&t", "Decupeaza"},
    {"QLineEdit", "&Copy", "Copiaza"},
    {"QLineEdit", "&Paste", "Lipeste"},
    {"QLineEdit", "Delete", "Sterge"},
    {"QLineEdit", "Select All", "Selecteaza tot"},
    {"QWidgetTextControl", "&Undo", "Anuleaza"},
    {"QWidgetTextControl", "&Redo", "Reface"},
    {"QWidgetTextControl", "Cu&t", "Decupeaza"},
    {"QWidgetTextControl", "&Copy", "Copiaza"},
    {"QWidgetTextControl", "&Paste", "Lipeste"},
    {"QWidgetTextControl", "Delete", "Sterge"},
    {"QWidgetTextControl", "Select All", "Selecteaza tot"},
    {"QWidgetTextControl", "Copy &Link Location", "Copiaza &adresa legaturii"},
    // A number box's menu (the Ctrl+G box), a scroll bar's, a row of tabs' buttons.
    {"QAbstractSpinBox", "&Select All", "&Selecteaza tot"},
    {"QAbstractSpinBox", "&Step up", "&Mareste"},
    {"QAbstractSpinBox", "Step &down", "Mics&oreaza"},
    {"QScrollBar", "Scroll here", "Deruleaza pana aici"},
    {"QScrollBar", "Left edge", "Marginea din stanga"},
    {"QScrollBar", "Top", "Inceput"},
    {"QScrollBar", "Right edge", "Marginea din dreapta"},
    {"QScrollBar", "Bottom", "Sfarsit"},
    {"QScrollBar", "Page left", "O pagina la stanga"},
    {"QScrollBar", "Page up", "O pagina in sus"},
    {"QScrollBar", "Page right", "O pagina la dreapta"},
    {"QScrollBar", "Page down", "O pagina in jos"},
    {"QScrollBar", "Scroll left", "Deruleaza la stanga"},
    {"QScrollBar", "Scroll up", "Deruleaza in sus"},
    {"QScrollBar", "Scroll right", "Deruleaza la dreapta"},
    {"QScrollBar", "Scroll down", "Deruleaza in jos"},
    {"QTabBar", "Scroll Left", "Deruleaza la stanga"},
    {"QTabBar", "Scroll Right", "Deruleaza la dreapta"},
    {"QInputDialog", "Enter a value:", "Scrieti o valoare:"},
    // The buttons of Qt's boxes.
    {"QPlatformTheme", "OK", "OK"},
    {"QPlatformTheme", "Save", "Salveaza"},
    {"QPlatformTheme", "Save All", "Salveaza tot"},
    {"QPlatformTheme", "Open", "Deschide"},
    {"QPlatformTheme", "&Yes", "&Da"},
    {"QPlatformTheme", "Yes to &All", "Da la &toate"},
    {"QPlatformTheme", "&No", "&Nu"},
    {"QPlatformTheme", "N&o to All", "N&u la toate"},
    {"QPlatformTheme", "Abort", "Abandoneaza"},
    {"QPlatformTheme", "Retry", "Reincearca"},
    {"QPlatformTheme", "Ignore", "Ignora"},
    {"QPlatformTheme", "Close", "Inchide"},
    {"QPlatformTheme", "Cancel", "Anuleaza"},
    {"QPlatformTheme", "Discard", "Renunta"},
    {"QPlatformTheme", "Help", "Ajutor"},
    {"QPlatformTheme", "Apply", "Aplica"},
    {"QPlatformTheme", "Reset", "Reseteaza"},
    {"QPlatformTheme", "Restore Defaults", "Valorile initiale"},
    // The print dialog: the printer panel, the options, their messages.
    {"QPrintDialog", "Print", "Tiparire"},
    {"QPrintDialog", "&Print", "&Tipareste"},
    {"QPrintDialog", "&Options >>", "&Optiuni >>"},
    {"QPrintDialog", "&Options <<", "&Optiuni <<"},
    {"QPrintDialog", "Print to File (PDF)", "Tiparire in fisier (PDF)"},
    {"QPrintDialog", "Print To File ...", "Tiparire in fisier"},
    {"QPrintDialog", "Local file", "Fisier pe acest calculator"},
    {"QPrintDialog", "Write PDF file", "Scrie un fisier PDF"},
    {"QPrintDialog", "All Pages", "Toate paginile"},
    {"QPrintDialog", "Odd Pages", "Paginile impare"},
    {"QPrintDialog", "Even Pages", "Paginile pare"},
    {"QPrintDialog", "%1 is a directory.\nPlease choose a different file name.",
     "%1 este un folder.\nAlegeti alt nume de fisier."},
    {"QPrintDialog", "File %1 is not writable.\nPlease choose a different file name.",
     "In fisierul %1 nu se poate scrie.\nAlegeti alt nume de fisier."},
    {"QPrintDialog", "%1 already exists.\nDo you want to overwrite it?", "%1 exista deja.\nIl inlocuiti?"},
    {"QPrintDialog",
     "Options 'Pages Per Sheet' and 'Page Set' cannot be used together.\nPlease turn one of those options off.",
     "Optiunile 'Pagini pe foaie' si 'Setul de pagini' nu pot fi folosite impreuna.\nRenuntati la una dintre ele."},
    {"QPrintDialog", "Invalid Pages Definition", "Paginile nu sunt scrise corect"},
    {"QPrintDialog",
     "%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to define ranges "
     "and make sure ranges do not intersect with each other.",
     "%1 nu este scris corect. Despartiti paginile si intervalele prin ',', scrieti un interval cu '-' si "
     "aveti grija ca intervalele sa nu se suprapuna."},
    {"QPrintDialog", "Duplex Settings Conflicts", "Setarile fata-verso nu se potrivesc"},
    {"QPrintDialog", "There are conflicts in duplex settings. Do you want to fix them?",
     "Setarile fata-verso nu se potrivesc intre ele. Le corectati?"},
    {"QPrintDialog", "Left to Right, Top to Bottom", "De la stanga la dreapta, de sus in jos"},
    {"QPrintDialog", "Left to Right, Bottom to Top", "De la stanga la dreapta, de jos in sus"},
    {"QPrintDialog", "Right to Left, Bottom to Top", "De la dreapta la stanga, de jos in sus"},
    {"QPrintDialog", "Right to Left, Top to Bottom", "De la dreapta la stanga, de sus in jos"},
    {"QPrintDialog", "Bottom to Top, Left to Right", "De jos in sus, de la stanga la dreapta"},
    {"QPrintDialog", "Bottom to Top, Right to Left", "De jos in sus, de la dreapta la stanga"},
    {"QPrintDialog", "Top to Bottom, Left to Right", "De sus in jos, de la stanga la dreapta"},
    {"QPrintDialog", "Top to Bottom, Right to Left", "De sus in jos, de la dreapta la stanga"},
    {"QPrintWidget", "Form", "Formular"},
    {"QPrintWidget", "Printer", "Imprimanta"},
    {"QPrintWidget", "&Name:", "&Nume:"},
    {"QPrintWidget", "P&roperties", "P&roprietati"},
    {"QPrintWidget", "Location:", "Locul:"},
    {"QPrintWidget", "Preview", "Previzualizare"},
    {"QPrintWidget", "Type:", "Tipul:"},
    {"QPrintWidget", "Output &file:", "&Fisierul:"},
    {"QPrintSettingsOutput", "Form", "Formular"},
    {"QPrintSettingsOutput", "Copies", "Exemplare"},
    {"QPrintSettingsOutput", "Print range", "Ce se tipareste"},
    {"QPrintSettingsOutput", "Print all", "Tot"},
    {"QPrintSettingsOutput", "Pages from", "Paginile de la"},
    {"QPrintSettingsOutput", "to", "la"},
    {"QPrintSettingsOutput", "Pages", "Paginile"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
     "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Scrieti pagini sau intervale despartite prin virgula. Un interval e dat de doua numere despartite prin "
     "cratima. De exemplu, 3,5-7,9 tipareste paginile 3, 5, 6, 7 si 9."},
    {"QPrintSettingsOutput", "Current Page", "Pagina curenta"},
    {"QPrintSettingsOutput", "Selection", "Selectia"},
    {"QPrintSettingsOutput", "Page Set:", "Setul de pagini:"},
    {"QPrintSettingsOutput", "Output Settings", "Setarile tiparirii"},
    {"QPrintSettingsOutput", "Copies:", "Exemplare:"},
    {"QPrintSettingsOutput", "Collate", "Asamblate"},
    {"QPrintSettingsOutput", "Reverse", "In ordine inversa"},
    {"QPrintSettingsOutput", "Options", "Optiuni"},
    {"QPrintSettingsOutput", "Color Mode", "Culoare"},
    {"QPrintSettingsOutput", "Color", "Color"},
    {"QPrintSettingsOutput", "Grayscale", "Tonuri de gri"},
    {"QPrintSettingsOutput", "Double Sided Printing", "Tiparire fata-verso"},
    {"QPrintSettingsOutput", "Off", "Nu"},
    {"QPrintSettingsOutput", "Long side binding", "Legare pe latura lunga"},
    {"QPrintSettingsOutput", "Short side binding", "Legare pe latura scurta"},
    // The printer's properties: the page set-up, the advanced options, the job (CUPS printers).
    {"QPrintPropertiesDialog", "Printer Properties", "Proprietatile imprimantei"},
    {"QPrintPropertiesDialog", "Job Options", "Optiunile lucrarii"},
    {"QPrintPropertiesDialog", "Page Setup Conflicts", "Setarile paginii nu se potrivesc"},
    {"QPrintPropertiesDialog", "There are conflicts in page setup options. Do you want to fix them?",
     "Setarile paginii nu se potrivesc intre ele. Le corectati?"},
    {"QPrintPropertiesDialog", "Advanced Option Conflicts", "Optiunile avansate nu se potrivesc"},
    {"QPrintPropertiesDialog", "There are conflicts in some advanced options. Do you want to fix them?",
     "Unele optiuni avansate nu se potrivesc intre ele. Le corectati?"},
    {"QPrintPropertiesWidget", "Form", "Formular"},
    {"QPrintPropertiesWidget", "Page", "Pagina"},
    {"QPrintPropertiesWidget", "Advanced", "Avansat"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
     "Unele optiuni nu se potrivesc intre ele. Corectati-le."},
    {"QPageSetupWidget", "Form", "Formular"},
    {"QPageSetupWidget", "Paper", "Hartia"},
    {"QPageSetupWidget", "Page size:", "Formatul paginii:"},
    {"QPageSetupWidget", "Width:", "Latimea:"},
    {"QPageSetupWidget", "Height:", "Inaltimea:"},
    {"QPageSetupWidget", "Paper source:", "Sursa hartiei:"},
    {"QPageSetupWidget", "Orientation", "Orientarea"},
    {"QPageSetupWidget", "Portrait", "Portret"},
    {"QPageSetupWidget", "Landscape", "Peisaj"},
    {"QPageSetupWidget", "Reverse landscape", "Peisaj rasturnat"},
    {"QPageSetupWidget", "Reverse portrait", "Portret rasturnat"},
    {"QPageSetupWidget", "Margins", "Marginile"},
    {"QPageSetupWidget", "top margin", "marginea de sus"},
    {"QPageSetupWidget", "left margin", "marginea din stanga"},
    {"QPageSetupWidget", "right margin", "marginea din dreapta"},
    {"QPageSetupWidget", "bottom margin", "marginea de jos"},
    {"QPageSetupWidget", "Page Layout", "Asezarea in pagina"},
    {"QPageSetupWidget", "Page order:", "Ordinea paginilor:"},
    {"QPageSetupWidget", "Pages per sheet:", "Pagini pe foaie:"},
    {"QPageSetupWidget", "Custom", "Personalizat"},
    {"QPageSetupWidget", "Millimeters (mm)", "Milimetri (mm)"},
    {"QPageSetupWidget", "Inches (in)", "Toli (in)"},
    {"QPageSetupWidget", "Points (pt)", "Puncte (pt)"},
    {"QCupsJobWidget", "Job", "Lucrarea"},
    {"QCupsJobWidget", "Job Control", "Lucrarea de tiparire"},
    {"QCupsJobWidget", "Scheduled printing:", "Cand se tipareste:"},
    {"QCupsJobWidget", "Billing information:", "Date pentru facturare:"},
    {"QCupsJobWidget", "Job priority:", "Prioritatea lucrarii:"},
    {"QCupsJobWidget", "Banner Pages", "Pagini de separare"},
    {"QCupsJobWidget", "End:", "La sfarsit:"},
    {"QCupsJobWidget", "Start:", "La inceput:"},
    {"QCupsJobWidget", "Print Immediately", "Acum"},
    {"QCupsJobWidget", "Hold Indefinitely", "Retinuta pana la eliberare"},
    {"QCupsJobWidget", "Day (06:00 to 17:59)", "Ziua (06:00 - 17:59)"},
    {"QCupsJobWidget", "Night (18:00 to 05:59)", "Noaptea (18:00 - 05:59)"},
    {"QCupsJobWidget", "Second Shift (16:00 to 23:59)", "Schimbul doi (16:00 - 23:59)"},
    {"QCupsJobWidget", "Third Shift (00:00 to 07:59)", "Schimbul trei (00:00 - 07:59)"},
    {"QCupsJobWidget", "Weekend (Saturday to Sunday)", "La sfarsit de saptamana (sambata - duminica)"},
    {"QCupsJobWidget", "Specific Time", "La o anumita ora"},
    {"QCupsJobWidget", "None", "Niciuna"},
    {"QCupsJobWidget", "Standard", "Standard"},
    {"QCupsJobWidget", "Unclassified", "Neclasificat"},
    {"QCupsJobWidget", "Confidential", "Confidential"},
    {"QCupsJobWidget", "Classified", "Clasificat"},
    {"QCupsJobWidget", "Secret", "Secret"},
    {"QCupsJobWidget", "Top Secret", "Strict secret"},
    {"QPageSize", "Postcard", "Carte postala"},
    {"QPageSize", "Double Postcard", "Carte postala dubla"},
    // The file chooser the print dialog's "..." opens.
    {"QFileDialog", "Look in:", "Cauta in:"},
    {"QFileDialog", "Back", "Inapoi"},
    {"QFileDialog", "Go back", "Inapoi"},
    {"QFileDialog", "Forward", "Inainte"},
    {"QFileDialog", "Go forward", "Inainte"},
    {"QFileDialog", "Parent Directory", "Folderul parinte"},
    {"QFileDialog", "Go to the parent directory", "Mergi la folderul parinte"},
    {"QFileDialog", "Create New Folder", "Folder nou"},
    {"QFileDialog", "Create a New Folder", "Creeaza un folder nou"},
    {"QFileDialog", "List View", "Lista"},
    {"QFileDialog", "Change to list view mode", "Arata fisierele ca lista"},
    {"QFileDialog", "Detail View", "Detalii"},
    {"QFileDialog", "Change to detail view mode", "Arata fisierele cu detalii"},
    {"QFileDialog", "Sidebar", "Locuri"},
    {"QFileDialog", "List of places and bookmarks", "Lista locurilor si a semnelor de carte"},
    {"QFileDialog", "Files", "Fisiere"},
    {"QFileDialog", "Files of type:", "Fisiere de tipul:"},
    {"QFileDialog", "File &name:", "&Numele fisierului:"},
    {"QFileDialog", "Directory:", "Folderul:"},
    {"QFileDialog", "&Open", "&Deschide"},
    {"QFileDialog", "&Save", "&Salveaza"},
    {"QFileDialog", "&Choose", "&Alege"},
    {"QFileDialog", "Open", "Deschide"},
    {"QFileDialog", "Save As", "Salveaza ca"},
    {"QFileDialog", "Find Directory", "Alege un folder"},
    {"QFileDialog", "All Files (*)", "Toate fisierele (*)"},
    {"QFileDialog", "All files (*)", "Toate fisierele (*)"},
    {"QFileDialog", "Directories", "Foldere"},
    {"QFileDialog", "Show ", "Arata "},
    {"QFileDialog", "&Rename", "&Redenumeste"},
    {"QFileDialog", "&Delete", "&Sterge"},
    {"QFileDialog", "Show &hidden files", "Arata fisierele &ascunse"},
    {"QFileDialog", "&New Folder", "Folder &nou"},
    {"QFileDialog", "New Folder", "Folder nou"},
    {"QFileDialog", "Recent Places", "Locuri recente"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "Sigur stergeti '%1'?"},
    {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
     "'%1' este protejat la scriere.\nIl stergeti totusi?"},
    {"QFileDialog", "Could not delete directory.", "Folderul nu a putut fi sters."},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "%1 exista deja.\nIl inlocuiti?"},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\nFolderul nu exista.\nVerificati numele folderului."},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nFisierul nu exista.\nVerificati numele fisierului."},
    {"QFileSystemModel", "Name", "Nume"},
    {"QFileSystemModel", "Size", "Marime"},
    {"QFileSystemModel", "Type", "Tip"},
    {"QFileSystemModel", "Date Modified", "Modificat"},
    {"QFileSystemModel", "Computer", "Calculatorul"},
    {"QFileSystemModel", "My Computer", "Calculatorul"},
    {"QAbstractFileIconProvider", "Drive", "Unitate"},
    {"QAbstractFileIconProvider", "Folder", "Folder"},
    {"QAbstractFileIconProvider", "File", "Fisier"},
    {"QAbstractFileIconProvider", "%1 File", "Fisier %1"},
    {"QSidebar", "Remove", "Elimina"},
    // The names Qt WebEngine gives the page's own actions.
    {"RenderViewContextMenuQt", "Back", "Inapoi"},
    {"RenderViewContextMenuQt", "Forward", "Inainte"},
};

bool before(const Text& a, const Text& b) {
    const int context = std::strcmp(a.context, b.context);
    return context != 0 ? context < 0 : std::strcmp(a.source, b.source) < 0;
}

const std::vector<Text>& sortedTexts() {
    static const std::vector<Text> sorted = [] {
        std::vector<Text> texts(std::begin(Texts), std::end(Texts));
        std::sort(texts.begin(), texts.end(), before);
        return texts;
    }();
    return sorted;
}

// Paper sizes named by what they are: "Envelope C5", "Custom (210mm x 297mm)".
QString paperSize(const char* source) {
    static const struct {
        const char* english;
        const char* romanian;
    } prefixes[] = {{"Envelope ", "Plic "}, {"Custom (", "Personalizat ("}};
    for (const auto& prefix : prefixes) {
        const std::size_t length = std::strlen(prefix.english);
        if (std::strncmp(source, prefix.english, length) == 0) {
            return QString::fromLatin1(prefix.romanian) + QString::fromUtf8(source + length);
        }
    }
    return QString();
}

} // namespace

QtTexts::QtTexts(QObject* parent) : QTranslator(parent) {}

QString QtTexts::translate(const char* context, const char* sourceText, const char*, int) const {
    if (context == nullptr || sourceText == nullptr) {
        return QString();
    }
    const std::vector<Text>& texts = sortedTexts();
    const Text key{context, sourceText, nullptr};
    const auto found = std::lower_bound(texts.begin(), texts.end(), key, before);
    if (found != texts.end() && !before(key, *found)) {
        return QString::fromLatin1(found->romanian);
    }
    if (std::strcmp(context, "QPageSize") == 0) {
        return paperSize(sourceText);
    }
    return QString();
}

int QtTexts::textCount() {
    return int(std::size(Texts));
}

QtTexts::Entry QtTexts::entry(int index) {
    const Text& text = Texts[index];
    return {text.context, text.source, text.romanian};
}

} // namespace velnor
