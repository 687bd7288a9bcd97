// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/strings.h"

#include <sstream>

#include "res/text.h"

namespace telvaro::res {

// Supplies the document template's fields and the text of the usage instructions. GetDocString
// picks a field by its index and returns a fresh string, while the instructions are built once and
// handed out by reference. The paragraphs are the single source: Instructions() joins what
// InstructionParagraphs() returns, so a text is edited in one place.
std::string GetDocString(DocString index) {
    const std::string ext = kDocumentExtension;
    switch (index) {
        case windowTitle:
            return kAppTitle;
        case docName:
            return {};
        case fileNewName:
            return "Telvar";
        case filterName:
            // Gives "Telvar Files (*.nmz)", with the pattern built from the same constant that
            // filterExt returns.
            return "Telvar Files (*" + ext + ")";
        case filterExt:
            return ext;
        case regFileTypeId:
            return "Telvaro.Document";
        case regFileTypeName:
            return "Telvar Document";
    }
    // Only a number cast to DocString from outside the enumerators gets here; it yields an empty
    // string, just as docName does.
    return {};
}

const std::vector<std::string>& InstructionParagraphs() {
    // Built at the first call and shared by later ones, so the returned reference stays valid.
    // Each paragraph carries its own translation mark, and the joined text has none.
    static const std::vector<std::string> lines{
        TELVARO_TEXT("Telvaro",
                     "* Bu uygulama, kaza namazı kılmakta olup kayıt tutmayan, veya sağlıklı kayıt "
                     "tutamayanların işini kolaylaştırmak ve kaza namazları olup da daha kılmaya "
                     "başlamamış olanları teşvik etmek üzere tasarlanmıştır."),
        TELVARO_TEXT("Telvaro", "* Kayıt dosyaları \" .nmz\" uzantılıdır ve şifrelidir."),
        TELVARO_TEXT(
            "Telvaro",
            "* Bu şifre, namaz kayıtlarına başkalarının müdahale etmelerini engellemek üzere "
            "konmuştur."),
        TELVARO_TEXT(
            "Telvaro",
            "* Şifrenin varsayılan değeri boştur. Kullanıcı dilerse boş şifre ile giriş yapabilir "
            "ancak ayarlar mönüsünden dosya şifrenizi değiştirmenizi tavsiye ederiz..."),
        TELVARO_TEXT(
            "Telvaro",
            "* Daha evvelden kaza namazı kılıp kaydetmiş olanlar ayarlar mönüsünden \" Daha "
            "Önceden kıldığınız namazları ekleyin \" penceresine erişerek eski kayıtlarını dosya "
            "kayıtlarına ekleyebilirler. Girilen bu değerler daha sonra Toplam sütununa "
            "eklenecektir."),
        TELVARO_TEXT(
            "Telvaro",
            "* Kaza namazlarınızı kaydetmek için tek yapmanız gereken, kaza namazını hangi gün "
            "kılmışsanız,ana penceredeki tarih kutucuğundan o güne erişerek kıldığınız namaz "
            "vaktine ait kutucuğa bir tik koymak ve tiklerinizi koyduktan sonra dosyayı "
            "kaydetmektir."),
        TELVARO_TEXT(
            "Telvaro",
            "* Şifrede, ilk değerlerde veya tik kutucuklarında değişiklik yapıp dosyayı "
            "kaydetmezseniz uygulamayı kapatmak istediğinizde sizden dosyayı kaydetmek için izin "
            "isteyecektir. Burada dosyayı kaydetmek için \" Evet \" 'e tıklayınız..."),
    };
    return lines;
}

const std::string& Instructions() {
    // The lambda runs only once, at the first call, and its result is kept for the later ones.
    static const std::string text = [] {
        std::string joined;
        for (const std::string& line : InstructionParagraphs()) {
            // The separator goes in front of each paragraph but the first, so seven paragraphs get
            // six. The test looks at the text so far, which means an empty first paragraph would
            // get no line break after it.
            if (!joined.empty()) joined += "\r\n";
            joined += line;
        }
        return joined;
    }();
    return text;
}

}  // namespace telvaro::res
