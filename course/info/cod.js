/* cod.js: coloreaza codul C si C++ din blocurile <pre> ale paginilor cursului.

   O pagina il incarca o singura data, la sfarsitul lui <head>:
       <script src="../cod.js" defer></script>
   Fiecare <pre> care tine doar text primeste, in locul textului, aceleasi caractere impartite in
   noduri de text si elemente <span class="kw"> (cuvinte cheie), "ty" (tipuri), "pp" (directive
   de preprocesor), "cm" (comentarii), "st" (siruri), "ch" (caractere), "nu" (numere); culorile
   lor sunt in curs.css. Textul vazut ramane exact acelasi (selectie, copiere). Un <pre
   class="text"> ramane necolorat, la fel un <pre> care are deja elemente in el.

   Regulile sunt cele ale vizualizatorului de fisiere din program: o linie odata, intr-o singura
   trecere, cu starea lasata deschisa de linia dinainte (comentariu, sir, directiva continuata cu
   backslash, sir brut). Daca ceva nu merge, blocul ramane cum era. */
(function () {
    "use strict";

    var cuvinteCheie = "_Alignas _Alignof _Atomic _Complex _Generic _Imaginary _Noreturn _Static_assert " +
        "_Thread_local alignas alignof and and_eq asm auto bitand bitor break case catch class co_await " +
        "co_return co_yield compl concept const const_cast consteval constexpr constinit continue decltype " +
        "default delete do dynamic_cast else enum explicit export extern false for friend goto if inline " +
        "mutable namespace new noexcept not not_eq nullptr operator or or_eq private protected public " +
        "register reinterpret_cast requires restrict return sizeof static static_assert static_cast struct " +
        "switch template this thread_local throw true try typedef typeid typename union using virtual " +
        "volatile while xor xor_eq";
    var tipuri = "FILE _Bool bool char char16_t char32_t char8_t double float int int16_t int32_t int64_t " +
        "int8_t intmax_t intptr_t long max_align_t ptrdiff_t short signed size_t uint16_t uint32_t " +
        "uint64_t uint8_t uintmax_t uintptr_t unsigned void wchar_t";

    var felCuvant = Object.create(null);
    cuvinteCheie.split(" ").forEach(function (c) { felCuvant[c] = "kw"; });
    tipuri.split(" ").forEach(function (c) { felCuvant[c] = "ty"; });

    // Starile, ca in program: ce lasa deschis o linie.
    var NIMIC = 0, COMENTARIU = 1, COMENTARIU_LINIE = 2, SIR = 3, CARACTER = 4, DIRECTIVA = 5,
        DIRECTIVA_COMENTARIU = 6, DIRECTIVA_SIR = 7, SIR_BRUT = 16;
    var DELIMITATOR_MAXIM = 16;

    function incepeNume(c) {
        return (c >= 97 && c <= 122) || (c >= 65 && c <= 90) || c === 95 || c === 36 || c >= 128;
    }
    function cifra(c) {
        return c >= 48 && c <= 57;
    }
    function inNume(c) {
        return incepeNume(c) || cifra(c);
    }
    function inDelimitator(c) {
        return c > 32 && c !== 40 && c !== 41 && c !== 92 && c < 127;
    }

    function Lexer() {
        this.delimitatori = [];
    }

    Lexer.prototype.indiceDelimitator = function (d) {
        var i = this.delimitatori.indexOf(d);
        if (i < 0) {
            this.delimitatori.push(d);
            i = this.delimitatori.length - 1;
        }
        return i;
    };

    // Imparte o linie (fara sfarsitul ei): pune in bucati [inceput, sfarsit, clasa] pentru tot ce
    // nu e text simplu si intoarce starea lasata deschisa.
    Lexer.prototype.linie = function (text, stare, bucati) {
        var n = text.length;
        var i = 0;
        var laInceput = true;
        var directiva = false;
        var directivaDe = 0;
        var r;

        function cod(k) {
            return text.charCodeAt(k);
        }
        function adauga(de, pana, clasa) {
            if (pana > de && clasa) {
                bucati.push([de, pana, clasa]);
            }
        }
        function sfarsitComentariu(de) {
            var k = text.indexOf("*/", de);
            return k < 0 ? -1 : k + 2;
        }
        // Sfarsitul unui literal intre ghilimele al carui text incepe la de: {sfarsit, continua}.
        function sfarsitCitat(de, ghilimea) {
            for (var k = de; k < n; ++k) {
                var c = cod(k);
                if (c === 92) {
                    if (k + 1 === n) {
                        return {sfarsit: -1, continua: true};
                    }
                    ++k;
                } else if (c === ghilimea) {
                    return {sfarsit: k + 1, continua: false};
                }
            }
            return {sfarsit: -1, continua: false};
        }
        function sfarsitNumar(de) {
            var k = de + 1;
            while (k < n) {
                var c = cod(k);
                if ((c === 101 || c === 69 || c === 112 || c === 80) && k + 1 < n &&
                    (cod(k + 1) === 43 || cod(k + 1) === 45)) {
                    k += 2;
                } else if (inNume(c) || c === 46) {
                    ++k;
                } else if (c === 39 && k + 1 < n && inNume(cod(k + 1))) {
                    k += 2;
                } else {
                    break;
                }
            }
            return k;
        }
        function sfarsitNume(de) {
            var k = de + 1;
            while (k < n && inNume(cod(k))) {
                ++k;
            }
            return k;
        }
        function sfarsitSirBrut(de, delimitator) {
            var k = text.indexOf(")" + delimitator + "\"", de);
            return k < 0 ? -1 : k + delimitator.length + 2;
        }
        function seTermina() {
            return n > 0 && cod(n - 1) === 92;
        }

        // Intai ce a lasat deschis linia dinainte.
        if (stare >= SIR_BRUT) {
            var indice = stare - SIR_BRUT;
            if (indice >= this.delimitatori.length) {
                return NIMIC;
            }
            var capat = sfarsitSirBrut(0, this.delimitatori[indice]);
            if (capat < 0) {
                adauga(0, n, "st");
                return stare;
            }
            adauga(0, capat, "st");
            i = capat;
            laInceput = false;
        } else if (stare === COMENTARIU || stare === DIRECTIVA_COMENTARIU) {
            var sfarsit = sfarsitComentariu(0);
            if (sfarsit < 0) {
                adauga(0, n, "cm");
                return stare;
            }
            adauga(0, sfarsit, "cm");
            i = sfarsit;
            laInceput = false;
            directiva = stare === DIRECTIVA_COMENTARIU;
            directivaDe = sfarsit;
        } else if (stare === COMENTARIU_LINIE) {
            adauga(0, n, "cm");
            return seTermina() ? COMENTARIU_LINIE : NIMIC;
        } else if (stare === SIR || stare === CARACTER) {
            r = sfarsitCitat(0, stare === SIR ? 34 : 39);
            var clasa = stare === SIR ? "st" : "ch";
            if (r.sfarsit < 0) {
                adauga(0, n, clasa);
                return r.continua ? stare : NIMIC;
            }
            adauga(0, r.sfarsit, clasa);
            i = r.sfarsit;
            laInceput = false;
        } else if (stare === DIRECTIVA_SIR) {
            r = sfarsitCitat(0, 34);
            if (r.sfarsit < 0) {
                adauga(0, n, "pp");
                return r.continua ? stare : NIMIC;
            }
            i = r.sfarsit;
            directiva = true;
            directivaDe = 0;
        } else if (stare === DIRECTIVA) {
            directiva = true;
            directivaDe = 0;
        }

        while (i < n) {
            var c = cod(i);
            if (c <= 32) {
                ++i;
                continue;
            }
            if (c === 47 && i + 1 < n && (cod(i + 1) === 47 || cod(i + 1) === 42)) {
                if (directiva) {
                    adauga(directivaDe, i, "pp");
                }
                if (cod(i + 1) === 47) {
                    adauga(i, n, "cm");
                    return seTermina() ? COMENTARIU_LINIE : NIMIC;
                }
                var inchis = sfarsitComentariu(i + 2);
                if (inchis < 0) {
                    adauga(i, n, "cm");
                    return directiva ? DIRECTIVA_COMENTARIU : COMENTARIU;
                }
                adauga(i, inchis, "cm");
                i = inchis;
                directivaDe = inchis;
                continue;
            }
            if (directiva) {
                // Sirurile si numerele unei directive sunt citite ca atare, ca "//" sau "'" din
                // ele sa nu inceapa nimic; toate sunt colorate ca directiva.
                if (c === 34 || c === 39) {
                    r = sfarsitCitat(i + 1, c);
                    if (r.sfarsit < 0) {
                        adauga(directivaDe, n, "pp");
                        if (!r.continua) {
                            return NIMIC;
                        }
                        return c === 34 ? DIRECTIVA_SIR : DIRECTIVA;
                    }
                    i = r.sfarsit;
                } else if (cifra(c) || (c === 46 && i + 1 < n && cifra(cod(i + 1)))) {
                    i = sfarsitNumar(i);
                } else if (incepeNume(c)) {
                    i = sfarsitNume(i);
                } else {
                    ++i;
                }
                continue;
            }
            if (c === 35 && laInceput) {
                directiva = true;
                directivaDe = i;
                ++i;
                continue;
            }
            laInceput = false;

            var literalDe = i;
            var ghilimeaLa = -1;
            if (incepeNume(c)) {
                var capatNume = sfarsitNume(i);
                var urmator = capatNume < n ? cod(capatNume) : 0;
                var cuvant = text.substring(i, capatNume);
                if (urmator === 34 && (cuvant === "R" || cuvant === "LR" || cuvant === "uR" || cuvant === "UR" ||
                                       cuvant === "u8R")) {
                    // Sir brut: R"delimitator( ... )delimitator"
                    var deschis = capatNume + 1;
                    while (deschis < n && deschis - capatNume - 1 <= DELIMITATOR_MAXIM && inDelimitator(cod(deschis))) {
                        ++deschis;
                    }
                    if (deschis < n && cod(deschis) === 40 && deschis - capatNume - 1 <= DELIMITATOR_MAXIM) {
                        var delimitator = text.substring(capatNume + 1, deschis);
                        var gata = sfarsitSirBrut(deschis + 1, delimitator);
                        if (gata < 0) {
                            adauga(i, n, "st");
                            return SIR_BRUT + this.indiceDelimitator(delimitator);
                        }
                        adauga(i, gata, "st");
                        i = gata;
                        continue;
                    }
                    ghilimeaLa = capatNume;
                } else if ((urmator === 34 || urmator === 39) &&
                           (cuvant === "L" || cuvant === "u" || cuvant === "U" || cuvant === "u8")) {
                    ghilimeaLa = capatNume;
                } else {
                    adauga(i, capatNume, felCuvant[cuvant]);
                    i = capatNume;
                    continue;
                }
            } else if (cifra(c) || (c === 46 && i + 1 < n && cifra(cod(i + 1)))) {
                var capatNumar = sfarsitNumar(i);
                adauga(i, capatNumar, "nu");
                i = capatNumar;
                continue;
            } else if (c === 34 || c === 39) {
                ghilimeaLa = i;
            } else {
                ++i;
                continue;
            }

            var ghilimea = cod(ghilimeaLa);
            var fel = ghilimea === 34 ? "st" : "ch";
            r = sfarsitCitat(ghilimeaLa + 1, ghilimea);
            if (r.sfarsit < 0) {
                adauga(literalDe, n, fel);
                if (!r.continua) {
                    return NIMIC;
                }
                return ghilimea === 34 ? SIR : CARACTER;
            }
            adauga(literalDe, r.sfarsit, fel);
            i = r.sfarsit;
        }
        if (directiva) {
            adauga(directivaDe, n, "pp");
            return seTermina() ? DIRECTIVA : NIMIC;
        }
        return NIMIC;
    };

    // Pune in locul textului unui bloc aceleasi caractere, cu bucatile colorate in <span>.
    function coloreaza(pre) {
        if (pre.children.length > 0 || (pre.classList && pre.classList.contains("text"))) {
            return;
        }
        var text = pre.textContent;
        if (!text) {
            return;
        }
        var lexer = new Lexer();
        var linii = text.split("\n");
        var fragment = document.createDocumentFragment();
        var simplu = "";
        var refacut = "";
        var stare = NIMIC;
        for (var l = 0; l < linii.length; ++l) {
            var linie = linii[l];
            var bucati = [];
            stare = lexer.linie(linie, stare, bucati);
            var pozitie = 0;
            for (var b = 0; b < bucati.length; ++b) {
                simplu += linie.substring(pozitie, bucati[b][0]);
                if (simplu) {
                    fragment.appendChild(document.createTextNode(simplu));
                    refacut += simplu;
                    simplu = "";
                }
                var span = document.createElement("span");
                span.className = bucati[b][2];
                span.textContent = linie.substring(bucati[b][0], bucati[b][1]);
                fragment.appendChild(span);
                refacut += span.textContent;
                pozitie = bucati[b][1];
            }
            simplu += linie.substring(pozitie);
            if (l + 1 < linii.length) {
                simplu += "\n";
            }
        }
        if (simplu) {
            fragment.appendChild(document.createTextNode(simplu));
            refacut += simplu;
        }
        // Blocul se schimba doar daca textul refacut este exact cel dintai.
        if (refacut !== text) {
            return;
        }
        while (pre.firstChild) {
            pre.removeChild(pre.firstChild);
        }
        pre.appendChild(fragment);
    }

    function coloreazaTot() {
        var blocuri = document.getElementsByTagName("pre");
        for (var k = 0; k < blocuri.length; ++k) {
            try {
                coloreaza(blocuri[k]);
            } catch (e) {
                // Blocul ramane cum era.
            }
        }
    }

    try {
        if (document.readyState === "loading") {
            document.addEventListener("DOMContentLoaded", coloreazaTot);
        } else {
            coloreazaTot();
        }
    } catch (e) {
        // Pagina ramane necolorata.
    }
})();
