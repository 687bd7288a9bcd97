<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="tr_TR">
<context>
    <name>Telvaro</name>
    <message>
        <source>Sabah</source>
        <translation>Fajr</translation>
    </message>
    <message>
        <source>Öğle</source>
        <translation>Dhuhr</translation>
    </message>
    <message>
        <source>İkindi</source>
        <translation>Asr</translation>
    </message>
    <message>
        <source>Akşam</source>
        <translation>Maghrib</translation>
    </message>
    <message>
        <source>Yatsı</source>
        <translation>Isha</translation>
    </message>
    <message>
        <source>Vitir</source>
        <translation>Witr</translation>
    </message>
    <message>
        <source>Seçili Gün            Bu Ay          Toplam    </source>
        <translation>Selected day     This month     Total    </translation>
    </message>
    <message>
        <source>Sabah, bu ay</source>
        <translation>Fajr, this month</translation>
    </message>
    <message>
        <source>Öğle, bu ay</source>
        <translation>Dhuhr, this month</translation>
    </message>
    <message>
        <source>İkindi, bu ay</source>
        <translation>Asr, this month</translation>
    </message>
    <message>
        <source>Akşam, bu ay</source>
        <translation>Maghrib, this month</translation>
    </message>
    <message>
        <source>Yatsı, bu ay</source>
        <translation>Isha, this month</translation>
    </message>
    <message>
        <source>Vitir, bu ay</source>
        <translation>Witr, this month</translation>
    </message>
    <message>
        <source>Sabah, toplam</source>
        <translation>Fajr, total</translation>
    </message>
    <message>
        <source>Öğle, toplam</source>
        <translation>Dhuhr, total</translation>
    </message>
    <message>
        <source>İkindi, toplam</source>
        <translation>Asr, total</translation>
    </message>
    <message>
        <source>Akşam, toplam</source>
        <translation>Maghrib, total</translation>
    </message>
    <message>
        <source>Yatsı, toplam</source>
        <translation>Isha, total</translation>
    </message>
    <message>
        <source>Vitir, toplam</source>
        <translation>Witr, total</translation>
    </message>
    <message>
        <source>Tamam</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>İptal</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Dosya Şifresini Giriniz :</source>
        <translation>Password of the book:</translation>
    </message>
    <message>
        <source>Kayıt dosyası için şifre giriniz :</source>
        <translation>New password for the book:</translation>
    </message>
    <message>
        <source>Dilerseniz boş şifre de kullanabilirsiniz...</source>
        <translation>You may also leave the password empty.</translation>
    </message>
    <message>
        <source>Sabah, önceden kılınan</source>
        <translation>Fajr, made up before</translation>
    </message>
    <message>
        <source>Öğle, önceden kılınan</source>
        <translation>Dhuhr, made up before</translation>
    </message>
    <message>
        <source>İkindi, önceden kılınan</source>
        <translation>Asr, made up before</translation>
    </message>
    <message>
        <source>Akşam, önceden kılınan</source>
        <translation>Maghrib, made up before</translation>
    </message>
    <message>
        <source>Yatsı, önceden kılınan</source>
        <translation>Isha, made up before</translation>
    </message>
    <message>
        <source>Vitir, önceden kılınan</source>
        <translation>Witr, made up before</translation>
    </message>
    <message>
        <source>Önceden kıldığınız kaza namazlarını buradan ekleyebilirsiniz...
Girdiğiniz değerler toplam sütununa eklenecektir...</source>
        <translation>Add here the make-up prayers you prayed before keeping this book.
The numbers you enter are added to the Total column.</translation>
    </message>
    <message>
        <source>    sabah           öğle            ikindi           akşam           yatsı             vitir</source>
        <translation>     Fajr            Dhuhr             Asr          Maghrib            Isha              Witr</translation>
    </message>
    <message>
        <source>Güncel sürüm ve yardım için: telvaro.example
Aynı ekibin öteki programları da orada.</source>
        <translation>Latest version and help: telvaro.example
The team&apos;s other programs are there too.</translation>
    </message>
    <message>
        <source>Telvaro  sürüm 1.1</source>
        <translation>Telvaro  version 1.1</translation>
    </message>
    <message>
        <source>Telvaro geliştirici ekibi
Kaza namazı kayıt defteri</source>
        <translation>The Telvaro developers
A record book of make-up prayers</translation>
    </message>
    <message>
        <source>Web: telvaro.example
E-posta: ekip@telvaro.example
Öneri ve hata bildirimleriniz için yazınız</source>
        <translation>Web: telvaro.example
Email: ekip@telvaro.example
Write to us with ideas and bug reports</translation>
    </message>
    <message>
        <source>Telvaro 1.1 Hakkında...</source>
        <translation>About Telvaro 1.1</translation>
    </message>
    <message>
        <source>&amp;Yeni	Ctrl+Y</source>
        <translation>&amp;New	Ctrl+Y</translation>
    </message>
    <message>
        <source>&amp;Aç...	Ctrl+A</source>
        <translation>&amp;Open...	Ctrl+A</translation>
    </message>
    <message>
        <source>&amp;Kaydet...	Ctrl+K</source>
        <translation>&amp;Save...	Ctrl+K</translation>
    </message>
    <message>
        <source>&amp;Çıkış</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Dosya Şifresini Değiştir...</source>
        <translation>Change the Book&apos;s Password...</translation>
    </message>
    <message>
        <source>Daha Önceden Kıldığınız Namazları Ekleyin...</source>
        <translation>Add Prayers Made Up Before...</translation>
    </message>
    <message>
        <source>&amp;Telvaro Hakkında...</source>
        <translation>&amp;About Telvaro...</translation>
    </message>
    <message>
        <source>&amp;Uygulama Kullanım Talimatnamesi...</source>
        <translation>&amp;How to Use Telvaro...</translation>
    </message>
    <message>
        <source>&amp;Dosya</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Ayarlar</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>&amp;Yardım</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>* Bu uygulama, kaza namazı kılmakta olup kayıt tutmayan, veya sağlıklı kayıt tutamayanların işini kolaylaştırmak ve kaza namazları olup da daha kılmaya başlamamış olanları teşvik etmek üzere tasarlanmıştır.</source>
        <translation>* Telvaro is for everyone who is making up missed prayers but keeps no record of them, or finds it hard to keep a reliable one, and to encourage those who owe prayers but have not yet started making them up.</translation>
    </message>
    <message>
        <source>* Kayıt dosyaları &quot; .nmz&quot; uzantılıdır ve şifrelidir.</source>
        <translation>* Record books are files ending in &quot;.nmz&quot;, and each has a password.</translation>
    </message>
    <message>
        <source>* Bu şifre, namaz kayıtlarına başkalarının müdahale etmelerini engellemek üzere konmuştur.</source>
        <translation>* The password is there so that nobody else changes your prayer records. It does not hide them: anyone who can read the file can read the password.</translation>
    </message>
    <message>
        <source>* Şifrenin varsayılan değeri boştur. Kullanıcı dilerse boş şifre ile giriş yapabilir ancak ayarlar mönüsünden dosya şifrenizi değiştirmenizi tavsiye ederiz...</source>
        <translation>* A new book has an empty password, and you may keep it so, but we suggest you set one under Settings &gt; Change the Book&apos;s Password.</translation>
    </message>
    <message>
        <source>* Daha evvelden kaza namazı kılıp kaydetmiş olanlar ayarlar mönüsünden &quot; Daha Önceden kıldığınız namazları ekleyin &quot; penceresine erişerek eski kayıtlarını dosya kayıtlarına ekleyebilirler. Girilen bu değerler daha sonra Toplam sütununa eklenecektir.</source>
        <translation>* If you made up prayers before you started this book, enter how many of each under Settings &gt; Add Prayers Made Up Before. They are added to the Total column.</translation>
    </message>
    <message>
        <source>* Kaza namazlarınızı kaydetmek için tek yapmanız gereken, kaza namazını hangi gün kılmışsanız,ana penceredeki tarih kutucuğundan o güne erişerek kıldığınız namaz vaktine ait kutucuğa bir tik koymak ve tiklerinizi koyduktan sonra dosyayı kaydetmektir.</source>
        <translation>* To record a make-up prayer, choose the day you prayed it in the date box of the main window, tick the box of its prayer time, and save the book when you are done.</translation>
    </message>
    <message>
        <source>* Şifrede, ilk değerlerde veya tik kutucuklarında değişiklik yapıp dosyayı kaydetmezseniz uygulamayı kapatmak istediğinizde sizden dosyayı kaydetmek için izin isteyecektir. Burada dosyayı kaydetmek için &quot; Evet &quot; &apos;e tıklayınız...</source>
        <translation>* If you change the password, the prayers made up before or any tick and do not save, Telvaro asks whether to save the book when you close it. Click &quot;Yes&quot; to save it.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>All Files (*.*)</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>Please enter an integer.</translation>
    </message>
    <message>
        <source>Please enter no more than %1 characters.</source>
        <translation>Please enter no more than %1 characters.</translation>
    </message>
    <message>
        <source>Şifre Değiştirme İşleminin Tamamlanması İçin Kayıt Dosyasını Kaydetmeniz Gerekmektedir !...</source>
        <translation>Save the book to finish changing its password.</translation>
    </message>
    <message>
        <source>Şifre Değiştirme...</source>
        <translation>Change Password</translation>
    </message>
    <message>
        <source>İlk değerlerin kayıt dosyasına eklenmesi işleminin
tamamlanması için kayıt dosyasını kaydetmeniz gerekmektedir.</source>
        <translation>Save the book to keep the prayers made up before
in it.</translation>
    </message>
    <message>
        <source>ilk değerler ...</source>
        <translation>Prayers Made Up Before</translation>
    </message>
    <message>
        <source>Üzerine Yaz</source>
        <translation>Overwrite</translation>
    </message>
    <message>
        <source>Farklı Kaydet...</source>
        <translation>Save As...</translation>
    </message>
    <message>
        <source>“%1” klasörü bulunamadı. Lütfen var olan bir klasör seçin.</source>
        <translation>The folder “%1” was not found. Please choose a folder that exists.</translation>
    </message>
    <message>
        <source>System registry entries have been removed and the INI file (if any) was deleted.</source>
        <translation>System registry entries have been removed and the INI file (if any) was deleted.</translation>
    </message>
    <message>
        <source>Sistem kayıtları ya da ayar dosyası tamamen silinemedi. Dosya izinlerini denetleyip işlemi yeniden deneyin.</source>
        <translation>The desktop registration or the settings file could not be removed completely. Check the file permissions and try again.</translation>
    </message>
    <message>
        <source>Yazdırılacak dosya belirtilmedi.</source>
        <translation>No book was named to print.</translation>
    </message>
    <message>
        <source>Geçmiş Dosyalar...</source>
        <translation>Recent Files...</translation>
    </message>
    <message>
        <source>Kaydedilmemiş değişikliklerin kurtarma kaydı yazılamadı: %1
Program beklenmedik biçimde kapanırsa bu değişiklikler kaybolur; defteri kaydetmeniz önerilir.</source>
        <translation>The recovery copy of your unsaved changes could not be written: %1
If the program ends unexpectedly these changes are lost; you should save the book.</translation>
    </message>
    <message>
        <source>Kurtarma kaydı okunamadı; dosyası silinmedi (%1).
%2</source>
        <translation>The recovery copy could not be read; its file was kept (%1).
%2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; defterinde kaydedilmemiş değişiklikler bulundu (%2 tarihinde saklanmış). Program bu değişiklikler kaydedilmeden kapanmış.

%3

Kurtar: defter bu haliyle açılır ve kaydedilmemiş olarak işaretlenir; dosyanın kendisi siz kaydedene dek değişmez.
At: bu değişiklikler silinir.
Daha Sonra: değişiklikler saklanmaya devam eder.</source>
        <translation>Unsaved changes to the book &quot;%1&quot; were found (kept on %2). The program ended before they were saved.

%3

Restore: the book opens with these changes, marked as not saved; the file itself changes only when you save it.
Discard: these changes are deleted.
Later: the changes are kept for another time.</translation>
    </message>
    <message>
        <source>Bu defter hiç kaydedilmemişti.</source>
        <translation>This book was never saved.</translation>
    </message>
    <message>
        <source>Dosya: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>d MMMM yyyy HH:mm</source>
        <translation>MMMM d, yyyy h:mm AP</translation>
    </message>
    <message>
        <source>&amp;Kurtar</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>&amp;At</source>
        <translation>&amp;Discard</translation>
    </message>
    <message>
        <source>&amp;Daha Sonra</source>
        <translation>&amp;Later</translation>
    </message>
    <message>
        <source>Şifrede kullanılamayan karakterler var: %1

Lütfen yalnızca Türkçe klavyedeki harf, rakam ve işaretleri kullanın.</source>
        <translation>The password has characters a book cannot store: %1

Please use only the letters, digits and signs of a Turkish keyboard.</translation>
    </message>
    <message>
        <source>Tarih</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Şifre Girişi</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Şifre Değiştir</source>
        <translation>Change Password</translation>
    </message>
    <message>
        <source>İlk Değerler</source>
        <translation>Prayers Made Up Before</translation>
    </message>
    <message>
        <source>Talimatname</source>
        <translation>How to Use Telvaro</translation>
    </message>
    <message>
        <source>Seçili gün</source>
        <translation>Selected day</translation>
    </message>
    <message>
        <source>“%1” dosyası yerinde yazılmak zorunda; bunun için önce eski hâlinin bir kopyası kurtarma klasörüne yazılır. Bu kopya yazılamadı%2.

Dosyaya dokunulmadı; değişiklikleriniz bellekte duruyor. Yer açıp yeniden kaydedebilir ya da kitabı başka bir yere kaydedebilirsiniz.</source>
        <translation>“%1” has to be written in place, so a copy of it as it is now goes to the recovery folder first. That copy could not be written%2.

The file was not touched; your changes are still in memory. Free some space and save again, or save the book somewhere else.</translation>
    </message>
    <message>
        <source>“%1” dosyası açıldıktan sonra başka bir program tarafından değiştirilmiş. Değişikliklerinizi bu dosyanın üzerine yazmak istiyor musunuz?</source>
        <translation>“%1” was changed by another program after it was opened. Do you want to write your changes over it?</translation>
    </message>
    <message>
        <source>“%1” dosyasının bir kaydı yarıda kesilmiş: dosya yerinde yazılırken program durdu. Dosya şimdi bulunduğu gibi açılıyor; içinde eski ve yeni kayıtlar karışmış olabilir.

Kaydın başlamasından önceki hâlinin tam bir kopyası şurada duruyor:
%2
Kopya da bir kayıt dosyasıdır; açıp karşılaştırabilirsiniz. Program kopyayı silmez: işiniz bitince kendiniz silebilirsiniz.</source>
        <translation>A save of “%1” was cut short: the program stopped while writing the file in place. The file opens as it is now; it may mix old and new records.

A full copy of it from before that save is here:
%2
The copy is a record book too; you can open it and compare. The program never deletes it: delete it yourself when you are done.</translation>
    </message>
    <message>
        <source>Dosyayı Açmak için Şifre girilmelidir...</source>
        <translation>The password is needed to open the book.</translation>
    </message>
    <message>
        <source>Uygulama Kapatılacak...</source>
        <translation>Telvaro will close</translation>
    </message>
    <message>
        <source>Hatalı Şifre... Uygulama Kapatılacak...</source>
        <translation>Wrong password. Telvaro will close.</translation>
    </message>
    <message>
        <source>Hatalı Şifre...</source>
        <translation>Wrong password</translation>
    </message>
    <message>
        <source>Kayıt defteri dolu: bir defterde en çok 50.000 gün tutulabilir.
Yeni gün eklenemedi; defterdeki kayıtlar olduğu gibi duruyor.</source>
        <translation>The book is full: a book holds at most 50,000 days.
The new day was not added; the records in the book are unchanged.</translation>
    </message>
    <message>
        <source>bilinmeyen hata</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>%1 klasörü oluşturulamadı.</source>
        <translation>The folder %1 could not be created.</translation>
    </message>
    <message>
        <source>%1 klasörü yalnızca size ait değil.</source>
        <translation>The folder %1 does not belong to you alone.</translation>
    </message>
    <message>
        <source>Bu defterin kurtarma kaydını programın başka bir kopyası tutuyor.</source>
        <translation>Another copy of the program keeps the recovery copy of this book.</translation>
    </message>
    <message>
        <source>Kullanım: telvaro [SEÇENEKLER] [DEFTER.nmz]

Telvaro, kılınan kaza namazlarını gün gün işaretleyip sayar. DEFTER.nmz
verilirse önce şifresi sorulur, sonra pencere o defterle açılır; verilmezse
boş bir defterle açılır. Program zaten çalışıyorsa dosya ona gönderilir
(kaydedilmemiş değişiklik ve şifre soruları orada gelir) ve bu çağrı hemen
biter.

Seçenekler:
  -p DEFTER.nmz        defteri pencereyi göstermeden açar; hiçbir şey
                       yazdırılmaz, program sonra biter
  -pt DEFTER.nmz YAZICI SÜRÜCÜ BAĞLANTI
                       -p gibi (yazıcı adları kullanılmaz)
  -dde                 başka bir program açma istekleri göndermek üzere başlatır
  -Unregister, -Unregserver
                       masaüstü kaydını (.nmz dosya türü, simgeler) ve ayar
                       dosyasını siler, sonra biter
  -Embedding, -Automation
                       başka bir programın başlattığını bildirir (-Unregister ile
                       birlikte ileti göstermez)
  --help               bu yardımı yazar
  --version            sürümü yazar
  --lang tr|en         Türkçe ya da İngilizce konuşur (TELVARO_LANG=tr|en de
                       seçer; ikisi de yoksa masaüstünün dili)

&quot;p&quot;, &quot;pt&quot; ve &quot;dde&quot; küçük harfle yazılmalıdır; diğerlerinde büyük-küçük
harf fark etmez.

Ayarlar (son açılan dört defter): %1/Ruvank/Telvaro.conf
Açma istekleri: $XDG_RUNTIME_DIR/telvaro (yoksa ~/.cache/Ruvank/Telvaro/telvaro)

UYARI: Defterin şifresi dosyanın içinde açık metin olarak durur. Dosyayı
okuyabilen herkes şifreyi de okuyabilir; şifre yalnızca programın defteri
açmadan önce sormasını sağlar, içeriği korumaz.
WARNING: a book&apos;s password is stored in the file in the clear. Anyone who can
read the file can read the password; it does not protect the content.
</source>
        <translation>Usage: telvaro [OPTIONS] [BOOK.nmz]

Telvaro keeps a day-by-day tally of the make-up prayers you have prayed. Given
BOOK.nmz, it asks for the book&apos;s password, then opens the window on that book;
without one it opens with an empty book. When the program is running already,
the file is handed to it (questions about unsaved changes and the password come
there) and this call ends at once.

Options:
  -p BOOK.nmz          opens the book without showing the window; nothing is
                       printed, then the program ends
  -pt BOOK.nmz PRINTER DRIVER PORT
                       like -p (the printer names are not used)
  -dde                 starts for another program that will send open requests
  -Unregister, -Unregserver
                       removes the desktop registration (the .nmz file type, the
                       icons) and the settings file, then ends
  -Embedding, -Automation
                       says another program started it (with -Unregister: no
                       message is shown)
  --help               prints this help
  --version            prints the version
  --lang tr|en         speaks Turkish or English (TELVARO_LANG=tr|en chooses too;
                       without either, the desktop&apos;s language)

&quot;p&quot;, &quot;pt&quot; and &quot;dde&quot; must be written in small letters; the others may be
written in any letter case.

Settings (the last four books opened): %1/Ruvank/Telvaro.conf
Open requests: $XDG_RUNTIME_DIR/telvaro (else ~/.cache/Ruvank/Telvaro/telvaro)

WARNING: a book&apos;s password is stored in the file in the clear. Anyone who can
read the file can read the password; it only makes the program ask before it
opens the book, and does not protect the content.
</translation>
    </message>
</context>
</TS>
