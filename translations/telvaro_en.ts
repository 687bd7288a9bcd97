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

Pencerede ayrıca:
  Ayarlar &gt; Kaza Borcu...    her vakit için borcunuzu yazar ya da tarihlerden
                             hesaplar; borç defterin içinde saklanır
  Durum &gt; İlerleme... (Ctrl+I)
                             borç, kılınan, kalan, son 30 ve 365 günün hızı,
                             bu hızla bitiş tarihi ve son 24 ayın çizelgesi
  Dosya &gt; Yedekler...        her kayıtta yerine yenisi yazılan önceki hâller;
                             farkları gösterir, seçilen yedeği geri yükler
  Dosya &gt; Dışa Aktar...      defteri CSV ya da JSON dosyası olarak yazar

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
Yedekler: $XDG_DATA_HOME/Ruvank/Telvaro/backups (yoksa ~/.local/share/...)

UYARI: Defterin şifresi dosyanın içinde açık metin olarak durur. Dosyayı
okuyabilen herkes şifreyi de okuyabilir; şifre yalnızca programın defteri
açmadan önce sormasını sağlar, içeriği korumaz. Defterleri başkalarının
okuyamadığı bir klasörde tutun.
</source>
        <translation>Usage: telvaro [OPTIONS] [BOOK.nmz]

Telvaro keeps a day-by-day tally of the make-up prayers you have prayed. Given
BOOK.nmz, it asks for the book&apos;s password, then opens the window on that book;
without one it opens with an empty book. When the program is running already,
the file is handed to it (questions about unsaved changes and the password come
there) and this call ends at once.

Also in the window:
  Settings &gt; Make-up Prayers Owed...
                             enter the prayers owed for each time, or have them
                             counted from dates; they are kept in the book
  Status &gt; Progress... (Ctrl+I)
                             owed, made up, remaining, the pace of the last 30
                             and 365 days, the finish date at that pace and a
                             chart of the last 24 months
  File &gt; Backups...          the earlier versions each save replaced; shows the
                             differences and restores the one chosen
  File &gt; Export...           writes the book as a CSV or JSON file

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
Backups: $XDG_DATA_HOME/Ruvank/Telvaro/backups (else ~/.local/share/...)

WARNING: a book&apos;s password is stored in the file in the clear. Anyone who can
read the file can read the password; it only makes the program ask before it
opens the book, and does not protect the content. Keep books in a folder
others cannot read.
</translation>
    </message>
    <message>
        <source>Ye&amp;dekler...</source>
        <translation>&amp;Backups...</translation>
    </message>
    <message>
        <source>Dışa Akta&amp;r...</source>
        <translation>Expo&amp;rt...</translation>
    </message>
    <message>
        <source>“%1” kaydedildi, ancak önceki hâlinin yedeği alınamadı (%2): %3.

Defteriniz yazıldı; yalnızca bu kaydın yedeği yok. Bu ileti program açık kaldıkça bir daha gösterilmez.</source>
        <translation>“%1” was saved, but no backup of the version it replaced could be kept (%2): %3.

Your book is saved; only this save has no backup. This message is not shown again while the program stays open.</translation>
    </message>
    <message>
        <source>Yedek alınamadı</source>
        <translation>Backup failed</translation>
    </message>
    <message>
        <source>Yedekler</source>
        <translation>Backups</translation>
    </message>
    <message>
        <source>Defter her kaydedildiğinde bir önceki hâli burada saklanır: en yeni 5 yedek her zaman; son 24 saatte saatte bir, son 7 günde günde bir, 3 aya dek haftada bir, bir yıla dek ayda bir, daha eskiler yılda bir (en çok 10 yıl). Hepsi birlikte en çok 64 MB tutar.</source>
        <translation>Each time the book is saved, the version it replaces is kept here: the 5 newest always; one an hour in the last 24 hours, one a day in the last 7 days, one a week up to 3 months, one a month up to a year, and one a year before that (at most 10 years). Together they take at most 64 MB.</translation>
    </message>
    <message>
        <source>Tarih ve Saat</source>
        <translation>Date and Time</translation>
    </message>
    <message>
        <source>Gün</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>İşaret</source>
        <translation>Marks</translation>
    </message>
    <message>
        <source>Açık defterde gün farkı</source>
        <translation>Days against the open book</translation>
    </message>
    <message>
        <source>Açık defterde işaret farkı</source>
        <translation>Marks against the open book</translation>
    </message>
    <message>
        <source>+%1 / −%2</source>
        <translation>+%1 / −%2</translation>
    </message>
    <message>
        <source>başka şifre</source>
        <translation>other password</translation>
    </message>
    <message>
        <source>okunamadı</source>
        <translation>unreadable</translation>
    </message>
    <message>
        <source>sayılıyor…</source>
        <translation>counting…</translation>
    </message>
    <message>
        <source>Klasör: %1</source>
        <translation>Folder: %1</translation>
    </message>
    <message>
        <source>&amp;Geri Yükle</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>&amp;Klasörü Aç</source>
        <translation>&amp;Open Folder</translation>
    </message>
    <message>
        <source>Ka&amp;pat</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Bu defter henüz hiç kaydedilmedi, bu yüzden yedeği yok. Yedekler, kaydedilmiş bir defter yeniden kaydedildikçe alınır.</source>
        <translation>This book has never been saved, so it has no backups. Backups are kept each time a saved book is saved again.</translation>
    </message>
    <message>
        <source>Bu defterin henüz yedeği yok. Defter her kaydedildiğinde bir önceki hâli yedeklenir.</source>
        <translation>This book has no backups yet. Each time it is saved, the version it replaces is backed up.</translation>
    </message>
    <message>
        <source>Yedek okunamadı (%1):
%2</source>
        <translation>The backup could not be read (%1):
%2</translation>
    </message>
    <message>
        <source>Yedeğin şifresi girilmedi ya da hatalı; geri yükleme yapılmadı.</source>
        <translation>The backup&apos;s password was not given or is wrong; nothing was restored.</translation>
    </message>
    <message>
        <source>Klasör açılamadı: %1</source>
        <translation>The folder could not be opened: %1</translation>
    </message>
    <message>
        <source>Dışa Aktar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>CSV dosyası (*.csv)</source>
        <translation>CSV file (*.csv)</translation>
    </message>
    <message>
        <source>JSON dosyası (*.json)</source>
        <translation>JSON file (*.json)</translation>
    </message>
    <message>
        <source>Kaza Borcu...</source>
        <translation>Make-up Prayers Owed...</translation>
    </message>
    <message>
        <source>Kaza Borcu</source>
        <translation>Make-up Prayers Owed</translation>
    </message>
    <message>
        <source>Her vakit için kaç namaz borcunuz olduğunu doğrudan yazabilir ya da aşağıdaki
tarihlerden hesaplatabilirsiniz. Hesaplanan sayılar da sonradan değiştirilebilir.</source>
        <translation>Type how many prayers you owe for each prayer time, or have them worked out
from the dates below. Worked-out counts can still be changed afterwards.</translation>
    </message>
    <message>
        <source>Tarihlerden hesapla</source>
        <translation>Work out from dates</translation>
    </message>
    <message>
        <source>Başlangıç (namazın farz olduğu gün):</source>
        <translation>Start (the day prayer became obligatory):</translation>
    </message>
    <message>
        <source>Başlangıcı doğum tarihinden bul</source>
        <translation>Find the start from a date of birth</translation>
    </message>
    <message>
        <source>Doğum tarihi:</source>
        <translation>Date of birth:</translation>
    </message>
    <message>
        <source>Ergenlik yaşı:</source>
        <translation>Age of maturity:</translation>
    </message>
    <message>
        <source>Hicrî (kamerî) yıl</source>
        <translation>Hijri (lunar) years</translation>
    </message>
    <message>
        <source>Miladî (güneş) yılı</source>
        <translation>Gregorian (solar) years</translation>
    </message>
    <message>
        <source>Yaygın uygulama: ergenlik yaşı hicrî (kamerî) yılla sayılır; kızlarda 9, erkeklerde 12 yaş alt sınırdır, hiçbir belirti görülmediyse 15 yaş esas alınır.</source>
        <translation>Common practice: the age of maturity is counted in Hijri (lunar) years; the lower limit is 9 for girls and 12 for boys, and 15 where no signs were seen.</translation>
    </message>
    <message>
        <source>Başlangıcı Bul</source>
        <translation>Find Start</translation>
    </message>
    <message>
        <source>Bitiş (namazlarınızı düzenli kılmaya başladığınız gün):</source>
        <translation>End (the day you began to pray regularly):</translation>
    </message>
    <message>
        <source>Sayılmayacak gün (yolculuk, hayız, nifas vb.):</source>
        <translation>Days to leave out (travel, menstruation, postnatal bleeding, etc.):</translation>
    </message>
    <message>
        <source>Hesapla</source>
        <translation>Work Out</translation>
    </message>
    <message>
        <source>Kaza borcu (her vakit için namaz sayısı)</source>
        <translation>Prayers owed (a count for each prayer time)</translation>
    </message>
    <message>
        <source>Temizle</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Bitiş tarihi başlangıç tarihinden önce olamaz.
Lütfen tarihleri düzeltin.</source>
        <translation>The end date cannot be before the start date.
Please correct the dates.</translation>
    </message>
    <message>
        <source>Sayılmayacak gün sayısı, iki tarih arasındaki gün sayısından fazla olamaz.</source>
        <translation>The days left out cannot be more than the days between the two dates.</translation>
    </message>
    <message>
        <source>Bu tarihler arasındaki gün sayısı çok büyük.</source>
        <translation>The number of days between these dates is too large.</translation>
    </message>
    <message>
        <source>Kaza borcu eksi bir sayı olamaz.</source>
        <translation>The number of prayers owed cannot be negative.</translation>
    </message>
    <message>
        <source>Sayılmayacak gün sayısı eksi olamaz.</source>
        <translation>The days left out cannot be negative.</translation>
    </message>
    <message>
        <source>Bu doğum tarihi ve yaşla bulunan başlangıç gösterilebilecek tarihlerin dışında kalıyor.</source>
        <translation>The start found from this date of birth and age is outside the dates that can be shown.</translation>
    </message>
    <message>
        <source>Bu defterdeki kaza borcu bilgisi bozuk olduğu için okunamadı.
Defterin kayıtları her zamanki gibi açıldı. Kaza borcunu Ayarlar &gt; Kaza Borcu...
ile yeniden girebilirsiniz; girmezseniz bir sonraki kayıtta bozuk bilgi silinir.</source>
        <translation>The prayers owed stored in this book are damaged and could not be read.
The book&apos;s days opened as usual. You can enter the prayers owed again with
Settings &gt; Make-up Prayers Owed...; otherwise the damaged part is removed at the next save.</translation>
    </message>
    <message>
        <source>Kalan: %1</source>
        <translation>Remaining: %1</translation>
    </message>
    <message>
        <source>Kalan: yok, tamamlandı</source>
        <translation>Remaining: none, completed</translation>
    </message>
    <message>
        <source>Kalan sayısı için kaza borcunu girin (Ayarlar &gt; Kaza Borcu...)</source>
        <translation>Enter the prayers owed to see what remains (Settings &gt; Make-up Prayers Owed...)</translation>
    </message>
    <message>
        <source>D&amp;urum</source>
        <translation>S&amp;tatus</translation>
    </message>
    <message>
        <source>İlerleme...	Ctrl+I</source>
        <translation>Progress...	Ctrl+I</translation>
    </message>
    <message>
        <source>İlerleme</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Vakit</source>
        <translation>Prayer</translation>
    </message>
    <message>
        <source>Borç</source>
        <translation>Owed</translation>
    </message>
    <message>
        <source>Kılınan</source>
        <translation>Made up</translation>
    </message>
    <message>
        <source>Kalan</source>
        <translation>Remaining</translation>
    </message>
    <message>
        <source>Son 30 gün</source>
        <translation>Last 30 days</translation>
    </message>
    <message>
        <source>Son 365 gün</source>
        <translation>Last 365 days</translation>
    </message>
    <message>
        <source>Bitiş (30 günlük hızla)</source>
        <translation>Done by (at the 30-day pace)</translation>
    </message>
    <message>
        <source>Bitiş (365 günlük hızla)</source>
        <translation>Done by (at the 365-day pace)</translation>
    </message>
    <message>
        <source>tamamlandı</source>
        <translation>completed</translation>
    </message>
    <message>
        <source>—</source>
        <translation>—</translation>
    </message>
    <message>
        <source>Bu sürede kılınan yok; bitiş tahmin edilemez.</source>
        <translation>None made up in this period; no finish date can be estimated.</translation>
    </message>
    <message>
        <source>%1 (günde %2)</source>
        <translation>%1 (%2 a day)</translation>
    </message>
    <message>
        <source>Kaza borcunuz henüz girilmedi. Kalan sayıyı ve bitiş tarihini görmek için borcunuzu girin.</source>
        <translation>You have not entered the prayers you owe yet. Enter them to see what remains and when you will be done.</translation>
    </message>
    <message>
        <source>Kaza Borcunu Gir...</source>
        <translation>Enter Prayers Owed...</translation>
    </message>
    <message>
        <source>Kaza Borcunu Değiştir...</source>
        <translation>Change Prayers Owed...</translation>
    </message>
    <message>
        <source>Son 24 ayda aylara göre kılınan kaza namazları</source>
        <translation>Make-up prayers by month over the last 24 months</translation>
    </message>
    <message>
        <source>Kapat</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Kılınan kaza namazları: %1</source>
        <translation>Make-up prayers done: %1</translation>
    </message>
    <message>
        <source>Defter kaydedilmedi: kayıtların ardındaki ek bilgiler (%1 bayt) bu sürümün geri okuyabileceği sınırı (%2 bayt) aşıyor.

Dosyaya dokunulmadı; değişiklikleriniz bellekte duruyor.</source>
        <translation>The book was not saved: the extra data after its days (%1 bytes) exceeds what this version can read back (%2 bytes).

The file was not touched; your changes are still in memory.</translation>
    </message>
    <message>
        <source>Bu defter Telvaro&apos;nun daha yeni bir sürümüyle yazılmış. Bu sürümün okuyamadığı ek bilgileri (kaza borcu gibi) kayıtta olduğu gibi korunur.
Bu sürümde Ayarlar &gt; Kaza Borcu... ile kaza borcu girerseniz o bilgilerin yerini bu sürümünkiler alır.</source>
        <translation>This book was written by a newer version of Telvaro. Its extra data that this version cannot read (such as the prayers owed) is kept as it is when you save.
If you enter the prayers owed here with Settings &gt; Make-up Prayers Owed..., this version&apos;s data takes its place.</translation>
    </message>
    <message>
        <source>“%1” bir kayıt defteri; dışa aktarma bir defterin üzerine yazmaz.

Dosyaya dokunulmadı. Dışa aktarmak için başka bir ad seçin.</source>
        <translation>“%1” is a record book; an export never writes over a book.

The file was not touched. Choose another name to export to.</translation>
    </message>
    <message>
        <source>“%1” dosyasını şu anda başka bir program kullanıyor. Biraz bekleyip yeniden deneyin; dosyaya dokunulmadı.</source>
        <translation>Another program is using “%1” right now. Wait a moment and try again; the file was not touched.</translation>
    </message>
    <message>
        <source>“%1” dosyasını şu anda başka bir program kullanıyor: %2. Biraz bekleyip yeniden deneyin; dosyaya dokunulmadı.</source>
        <translation>Another program is using “%1” right now: %2. Wait a moment and try again; the file was not touched.</translation>
    </message>
    <message>
        <source>“%1” kurtarma kaydı yazıldıktan sonra değişmiş. Kurtarılan değişiklikler dosyanın şimdiki hâliyle birleştirildi; kaydettiğinizde ikisi de dosyada olacak.</source>
        <translation>“%1” changed after the recovery record was written. The recovered changes were merged with the file as it is now; when you save, the file will hold both.</translation>
    </message>
    <message>
        <source>“%1” dosyası artık başka bir defter (şifresi ya da biçimi farklı). Kurtarılan defter ona yazılmayacak: kaydedilmemiş yeni bir defter olarak açıldı; başka bir adla kaydedin.

Dosyaya dokunulmadı.</source>
        <translation>“%1” now holds another book (another password or format). The recovered book will not be written over it: it was opened as a new, unsaved book; save it under another name.

The file was not touched.</translation>
    </message>
    <message>
        <source>Kurtarılanlar</source>
        <translation>Recovered</translation>
    </message>
    <message>
        <source>Dosyadakiler</source>
        <translation>File&apos;s</translation>
    </message>
    <message>
        <source>%1 (haftada %2)</source>
        <translation>%1 (%2 a week)</translation>
    </message>
    <message>
        <source>%1 (ayda %2)</source>
        <translation>%1 (%2 a month)</translation>
    </message>
    <message>
        <source>%%1</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>çok uzak</source>
        <translation>too far off</translation>
    </message>
    <message>
        <source>Bu hızla bitiş 9999 yılından sonraya düşüyor; bir tarih verilemez.</source>
        <translation>At this pace the finish falls after the year 9999; no date can be given.</translation>
    </message>
    <message>
        <source>Lütfen bir tam sayı girin (en çok %1).</source>
        <translation>Please enter a whole number (at most %1).</translation>
    </message>
    <message>
        <source>Kaza borcu en çok %1 olabilir.</source>
        <translation>The prayers owed can be at most %1.</translation>
    </message>
    <message>
        <source>Sayılmayacak gün sayısı en çok %1 olabilir.</source>
        <translation>The days not to count can be at most %1.</translation>
    </message>
    <message>
        <source>Kaza borcu bu defterden silinsin mi?

Kalan sayılar ve bitiş tahminleri, borç yeniden girilene dek gösterilmez. İptal her şeyi olduğu gibi bırakır.</source>
        <translation>Remove the prayers owed from this book?

What remains and the finish estimates are not shown until they are entered again. Cancel leaves everything as it is.</translation>
    </message>
    <message>
        <source>adsız</source>
        <translation>untitled</translation>
    </message>
    <message>
        <source>İzin verilmedi</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>Bu işleme izin verilmiyor</source>
        <translation>Operation not permitted</translation>
    </message>
    <message>
        <source>Böyle bir dosya ya da klasör yok</source>
        <translation>No such file or directory</translation>
    </message>
    <message>
        <source>Diskte yer kalmadı</source>
        <translation>No space left on device</translation>
    </message>
    <message>
        <source>Disk kotası aşıldı</source>
        <translation>Disk quota exceeded</translation>
    </message>
    <message>
        <source>Dosya sistemi yalnızca okunabilir</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>Giriş/çıkış hatası</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>Dosya zaten var</source>
        <translation>File exists</translation>
    </message>
    <message>
        <source>Bu bir klasör</source>
        <translation>Is a directory</translation>
    </message>
    <message>
        <source>Bu bir klasör değil</source>
        <translation>Not a directory</translation>
    </message>
    <message>
        <source>Klasör boş değil</source>
        <translation>Directory not empty</translation>
    </message>
    <message>
        <source>Dosya adı çok uzun</source>
        <translation>File name too long</translation>
    </message>
    <message>
        <source>Çok fazla sembolik bağlantı düzeyi</source>
        <translation>Too many levels of symbolic links</translation>
    </message>
    <message>
        <source>Çok fazla açık dosya var</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>Sistemde çok fazla açık dosya var</source>
        <translation>Too many open files in system</translation>
    </message>
    <message>
        <source>Aygıt ya da kaynak meşgul</source>
        <translation>Device or resource busy</translation>
    </message>
    <message>
        <source>Dosya kullanımda</source>
        <translation>Text file busy</translation>
    </message>
    <message>
        <source>Kaynak geçici olarak kullanılamıyor</source>
        <translation>Resource temporarily unavailable</translation>
    </message>
    <message>
        <source>Kilit kalmadı</source>
        <translation>No locks available</translation>
    </message>
    <message>
        <source>Dosya çok büyük</source>
        <translation>File too large</translation>
    </message>
    <message>
        <source>Dosya başka bir aygıta taşınamaz</source>
        <translation>Invalid cross-device link</translation>
    </message>
    <message>
        <source>Bellek yetersiz</source>
        <translation>Cannot allocate memory</translation>
    </message>
    <message>
        <source>Geçersiz değer</source>
        <translation>Invalid argument</translation>
    </message>
    <message>
        <source>Bağlantı zaman aşımına uğradı</source>
        <translation>Connection timed out</translation>
    </message>
    <message>
        <source>Bu işlem desteklenmiyor</source>
        <translation>Operation not supported</translation>
    </message>
    <message>
        <source>Şifre: yedeğin şifresi şimdikinden farklı. Geri yükleyip kaydederseniz defter bundan sonra yedeğin şifresiyle açılır.</source>
        <translation>Password: the backup&apos;s password differs from the current one. If you restore and save, the book opens with the backup&apos;s password from then on.</translation>
    </message>
    <message>
        <source>Şifre: yedeğin şifresi yok. Geri yükleyip kaydederseniz defter bundan sonra şifresiz açılır.</source>
        <translation>Password: the backup has none. If you restore and save, the book opens without a password from then on.</translation>
    </message>
    <message>
        <source>Kaza borcu: yedekte girilmemiş; geri yüklenirse borç bilgisi kalkar.</source>
        <translation>Prayers owed: not entered in the backup; a restore removes them.</translation>
    </message>
    <message>
        <source>Kaza borcu: yedekte var, şimdiki defterde yok; yedeğinki gelir.</source>
        <translation>Prayers owed: in the backup, not in the book now; the backup&apos;s come back.</translation>
    </message>
    <message>
        <source>Kaza borcu: yedekte farklı; yedeğinki geçerli olur.</source>
        <translation>Prayers owed: different in the backup; the backup&apos;s take their place.</translation>
    </message>
    <message>
        <source>Daha önce kılınan namazlar (ilk değerler): yedekte farklı; yedeğinki gelir.</source>
        <translation>Prayers made up before (initial values): different in the backup; the backup&apos;s take their place.</translation>
    </message>
    <message>
        <source>Bu yedek şimdiki defterle aynı; geri yüklemek bir şey değiştirmez.</source>
        <translation>This backup is the same as the book now; restoring it changes nothing.</translation>
    </message>
    <message>
        <source>Yedek ile Defter</source>
        <translation>Backup and Book</translation>
    </message>
    <message>
        <source>%1 tarihli yedek geri yüklenirse:

%2</source>
        <translation>If the backup of %1 is restored:

%2</translation>
    </message>
    <message>
        <source>Bu yedek açılamadı ya da başka bir şifreyle kaydedilmiş; içeriği karşılaştırılamıyor.</source>
        <translation>This backup could not be opened or was saved with another password; its content cannot be compared.</translation>
    </message>
    <message>
        <source>Bu yedek geri yüklenirse:

%1

Dosyanın kendisi siz kaydedene dek değişmez.</source>
        <translation>If this backup is restored:

%1

The file itself does not change until you save.</translation>
    </message>
    <message>
        <source>Defterde kaydedilmemiş işaretler var: geri yükleme onları da yedeğin içeriğiyle değiştirir. Önce kaydederseniz şimdiki hâl dosyada kalır ve sonraki kayıtta yedeklenir.</source>
        <translation>The book has unsaved marks: the restore replaces them too with the backup&apos;s content. If you save first, the current state stays in the file and is backed up at the next save.</translation>
    </message>
    <message>
        <source>&amp;Önce Kaydet, Sonra Geri Yükle</source>
        <translation>&amp;Save First, Then Restore</translation>
    </message>
    <message>
        <source>&amp;Farkları Göster</source>
        <translation>Show &amp;Differences</translation>
    </message>
    <message>
        <source>Yedek geri yüklendi; defter kaydedilmemiş olarak işaretlendi, dosyanın kendisi henüz değişmedi.

Kaydettiğinizde dosyanın şimdiki hâli de yedeklere konur: bu geri yüklemeyi geri almak için Dosya &gt; Yedekler... penceresinde en yeni yedeği seçip Geri Yükle&apos;ye basın. Kaydetmeden kapatıp &quot;Hayır&quot; derseniz dosya olduğu gibi kalır.</source>
        <translation>The backup has been restored; the book is marked as unsaved and the file itself has not changed yet.

When you save, the file as it is now goes into the backups too: to undo this restore, choose the newest backup in File &gt; Backups... and press Restore. If you close without saving and answer &quot;No&quot;, the file stays as it is.</translation>
    </message>
    <message>
        <source>Muharrem</source>
        <translation>Muharram</translation>
    </message>
    <message>
        <source>Safer</source>
        <translation>Safar</translation>
    </message>
    <message>
        <source>Rebiülevvel</source>
        <translation>Rabi&apos; al-awwal</translation>
    </message>
    <message>
        <source>Rebiülahir</source>
        <translation>Rabi&apos; al-thani</translation>
    </message>
    <message>
        <source>Cemaziyelevvel</source>
        <translation>Jumada al-awwal</translation>
    </message>
    <message>
        <source>Cemaziyelahir</source>
        <translation>Jumada al-thani</translation>
    </message>
    <message>
        <source>Recep</source>
        <translation>Rajab</translation>
    </message>
    <message>
        <source>Şaban</source>
        <translation>Sha&apos;ban</translation>
    </message>
    <message>
        <source>Ramazan</source>
        <translation>Ramadan</translation>
    </message>
    <message>
        <source>Şevval</source>
        <translation>Shawwal</translation>
    </message>
    <message>
        <source>Zilkade</source>
        <translation>Dhu al-Qi&apos;dah</translation>
    </message>
    <message>
        <source>Zilhicce</source>
        <translation>Dhu al-Hijjah</translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
        <translation>%1 %2 %3</translation>
    </message>
    <message>
        <source>Hicrî tarih</source>
        <translation>Hijri date</translation>
    </message>
    <message>
        <source>Hicrî tarih yok</source>
        <translation>No Hijri date</translation>
    </message>
    <message>
        <source>Hicrî: %1</source>
        <translation>Hijri: %1</translation>
    </message>
    <message>
        <source>Oruç</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>Bu gün bir kaza orucu tutuldu</source>
        <translation>A make-up fast was kept on this day</translation>
    </message>
    <message>
        <source>Bu defterde tutulan kaza oruçlarına yer kalmadı; bu gün işaretlenemedi.</source>
        <translation>This book has no room left for make-up fasts; the day was not marked.</translation>
    </message>
    <message>
        <source>Düzelt...</source>
        <translation>Correct...</translation>
    </message>
    <message>
        <source>Hicrî ayın başlangıcını düzelt</source>
        <translation>Correct the start of the Hijri month</translation>
    </message>
    <message>
        <source>Hicrî Ay Başı Düzeltmesi</source>
        <translation>Start of the Hijri Month</translation>
    </message>
    <message>
        <source>Hicrî tarihler hesapla bulunan (tablolu) takvime göredir. Ayın hilalin görülmesiyle başladığı gün bundan bir iki gün farklı olabilir. Burada %1 ayının ilk gününü kaydırabilirsiniz; düzeltme bu ay içindir ve bu bilgisayardaki profilinizde saklanır.
Bir ay 29 ya da 30 gün sürer: komşu aylar yalnız bunun için gerektiği kadar kayar.</source>
        <translation>Hijri dates follow the tabular (computed) calendar. A month begun by sighting the new moon may start a day or two apart. Here you can move the first day of %1; the correction is for this month and is kept in your profile on this computer.
A month lasts 29 or 30 days: the months beside it move only as far as that needs.</translation>
    </message>
    <message>
        <source>İlk gün kaç gün sonra (eksi: önce):</source>
        <translation>First day moved by (days; negative: earlier):</translation>
    </message>
    <message>
        <source>Ayın ilk günü: %1</source>
        <translation>First day of the month: %1</translation>
    </message>
    <message>
        <source>Bunlar da kayar: %1</source>
        <translation>These move too: %1</translation>
    </message>
    <message>
        <source>Kaza orucu tutuldu</source>
        <translation>Make-up fast kept</translation>
    </message>
    <message>
        <source>Hanefî mezhebindeki görüşe göre kaza borcu vitir hariç altı vakit namaz ya da daha fazla olduğu için kazaları sırayla (tertiple) kılmanız gerekmez.</source>
        <translation>As the Hanafi school holds, since six or more prayers are owed, Witr not counted, you need not make them up in order (tertip).</translation>
    </message>
    <message>
        <source>Ergenlik:</source>
        <translation>Majority:</translation>
    </message>
    <message>
        <source>Kız (hicrî 9 yaş)</source>
        <translation>Girl (9 lunar years)</translation>
    </message>
    <message>
        <source>Belirti görülmedi (hicrî 15 yaş)</source>
        <translation>No signs seen (15 lunar years)</translation>
    </message>
    <message>
        <source>Erkek (hicrî 12 yaş)</source>
        <translation>Boy (12 lunar years)</translation>
    </message>
    <message>
        <source>Kendi ergenlik tarihimi yazacağım</source>
        <translation>I will enter my own date of majority</translation>
    </message>
    <message>
        <source>Doğum %1 (%2) + %3 %4 = başlangıç %5 (%6)</source>
        <translation>Born %1 (%2) + %3 %4 = start %5 (%6)</translation>
    </message>
    <message>
        <source>hicrî yıl</source>
        <translation>lunar years</translation>
    </message>
    <message>
        <source>miladî yıl</source>
        <translation>solar years</translation>
    </message>
    <message>
        <source>Namazın borç olmadığı günler (hayız, nifas)</source>
        <translation>Days on which prayer is not owed (menstruation, postnatal bleeding)</translation>
    </message>
    <message>
        <source>Tarihleri bilinen dönemler (ilk ve son gün sayılır):</source>
        <translation>Periods with known dates (first and last day counted):</translation>
    </message>
    <message>
        <source>İlk gün</source>
        <translation>First day</translation>
    </message>
    <message>
        <source>Son gün</source>
        <translation>Last day</translation>
    </message>
    <message>
        <source>Ekle</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Sil</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Tarihler bilinmiyorsa: aylık ortalama gün</source>
        <translation>Dates not known: average days a month</translation>
    </message>
    <message>
        <source>Ortalamanın dönemi:</source>
        <translation>Span of the average:</translation>
    </message>
    <message>
        <source>Bir dönemin son günü ilk gününden önce olamaz.</source>
        <translation>A period cannot end before its first day.</translation>
    </message>
    <message>
        <source>Aylık ortalama bir ayı aşamaz (en çok 29 gün).</source>
        <translation>The average a month cannot exceed a month (29 days at most).</translation>
    </message>
    <message>
        <source>Tarihleri bilinen bir dönem ortalamanın dönemine giriyor. Aynı günler iki kez
sayılmasın diye ortalamanın dönemini ya da o dönemi düzeltin.</source>
        <translation>A period with known dates lies within the span of the average. So that no day is
counted twice, correct the span of the average or that period.</translation>
    </message>
    <message>
        <source>Kaza orucu borcu</source>
        <translation>Make-up fasts owed</translation>
    </message>
    <message>
        <source>Borç (gün; boş bırakılırsa oruç borcu tutulmaz):</source>
        <translation>Owed (days; left empty, no fast debt is kept):</translation>
    </message>
    <message>
        <source>Ramazan oruçlarını düzenli tutmaya başladığınız gün:</source>
        <translation>Day you began keeping the Ramadan fasts regularly:</translation>
    </message>
    <message>
        <source>Ramazanlardan Hesapla</source>
        <translation>Work Out from the Ramadans</translation>
    </message>
    <message>
        <source>Hicrî yıl</source>
        <translation>Hijri year</translation>
    </message>
    <message>
        <source>Gün sayısı</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>Aralıkta</source>
        <translation>In the span</translation>
    </message>
    <message>
        <source>Tutulan</source>
        <translation>Fasted</translation>
    </message>
    <message>
        <source>Oruç borcu eksi bir sayı olamaz.</source>
        <translation>The fasts owed cannot be a negative number.</translation>
    </message>
    <message>
        <source>Hesabın varsayımları (hepsi değiştirilebilir): namaz ve Ramazan orucu ergenlik gününden (başlangıç) itibaren borçtur; ergenlik yaşı, yaygın uygulamaya göre hicrî yılla kızlarda 9, erkeklerde 12&apos;dir (belirti görülmediyse ikisinde de 15) ya da kendi tarihinizdir; her gün altı vakit (vitir dahil) borç yazılır; hayız ve nifas günlerinde namaz borç olmaz, bu günlerin Ramazan&apos;a denk gelenleri oruç olarak borçtur; Ramazan&apos;ın gün sayısı hicrî takvimden alınır, her yıl için 29 ya da 30 olarak düzeltilebilir. Hangi görüşün size uyduğunu bir din görevlisine danışın.</source>
        <translation>The calculation assumes (all can be changed): prayer and the Ramadan fast are owed from the day of majority (the start); majority, as commonly practised, is 9 lunar years for girls and 12 for boys (15 for either without signs) or a date of your own; six prayers (Witr included) are owed each day; prayer is not owed on days of menstruation and postnatal bleeding, while those falling in Ramadan are owed as fasts; a Ramadan&apos;s length comes from the Hijri calendar and can be set to 29 or 30 for each year. Ask a religious scholar which view applies to you.</translation>
    </message>
    <message>
        <source>  telvaro-book show DOSYA [--today YYYY-AA-GG]
      Defteri tek bir JSON nesnesi olarak yazar: ilk değerler (&quot;initial&quot;),
      günler (&quot;records&quot;, tablodaki sırayla; her birinde &quot;day&quot;, &quot;month&quot;,
      &quot;year&quot; ve altı işaret), bu ayın sütunu (&quot;this_month&quot;) ve toplam sütunu
      (&quot;total&quot;); sayılar Sabah, Öğle, İkindi, Akşam, Yatsı, Vitir sırasıyladır.
      Bu ay, --today ile verilen günün ayıdır; verilmezse sistem saatinin ayı.
      Defterde kaza borcu varsa &quot;owed&quot; (borç) ve &quot;remaining&quot; (borç eksi
      toplam; sıfır ya da eksi: tamamlandı) de yazılır.
</source>
        <translation>  telvaro-book show FILE [--today YYYY-MM-DD]
      Prints the book as one JSON object: the initial values (&quot;initial&quot;), the
      days (&quot;records&quot;, in table order; each with &quot;day&quot;, &quot;month&quot;, &quot;year&quot; and six
      marks), this month&apos;s column (&quot;this_month&quot;) and the total column (&quot;total&quot;);
      numbers are in the order Fajr, Dhuhr, Asr, Maghrib, Isha, Witr. This month
      is the month of the day given with --today, else that of the system clock.
      A book with prayers owed also has &quot;owed&quot; and &quot;remaining&quot; (owed minus total;
      zero or below: made up in full).
</translation>
    </message>
    <message>
        <source>  telvaro-book export DOSYA --csv [--semicolon]
      Defteri CSV olarak yazar. İlk satır başlıktır (tarih,sabah,ogle,ikindi,
      aksam,yatsi,vitir); ardından ilk sütunu &quot;ilk&quot; olan satırda ilk değerler,
      defterde kaza borcu varsa ilk sütunu &quot;borc&quot; olan satırda borç, sonra her
      gün için bir satır: YYYY-AA-GG tarihi ve altı işaret. --semicolon ile
      alanlar noktalı virgülle ayrılır ve dosya UTF-8 BOM ile başlar (Türkçe
      ayarlı hesap tabloları böyle açar).
</source>
        <translation>  telvaro-book export FILE --csv [--semicolon]
      Prints the book as CSV. The first line is the header (tarih,sabah,ogle,
      ikindi,aksam,yatsi,vitir); then the initial values in a row whose first
      field is &quot;ilk&quot;, the prayers owed (when the book has them) in a row whose
      first field is &quot;borc&quot;, then one row a day: the date YYYY-MM-DD and six
      marks. With --semicolon the fields are separated by semicolons and the
      output begins with a UTF-8 byte order mark (as spreadsheets in Turkish
      locales open it).
</translation>
    </message>
    <message>
        <source>  telvaro-book copy GİRDİ ÇIKTI
      GİRDİ defterini okuyup ÇIKTI dosyasına güvenli biçimde kaydeder: yazma
      yarıda kalırsa var olan ÇIKTI dosyası olduğu gibi kalır.
</source>
        <translation>  telvaro-book copy IN OUT
      Reads the book IN and saves it safely to OUT: a write cut short leaves an
      existing OUT as it was.
</translation>
    </message>
    <message>
        <source>  telvaro-book owed DOSYA --set A,B,C,D,E,F
      Altı vaktin kaza borcunu (Sabah, Öğle, İkindi, Akşam, Yatsı, Vitir
      sırasıyla, her biri 0 ile 2147483647 arası) deftere yazar ve DOSYA&apos;yı
      güvenli biçimde kaydeder.
  telvaro-book owed DOSYA --clear
      Kaza borcunu defterden siler ve DOSYA&apos;yı güvenli biçimde kaydeder.
</source>
        <translation>  telvaro-book owed FILE --set A,B,C,D,E,F
      Writes the prayers owed for the six prayers (Fajr, Dhuhr, Asr, Maghrib,
      Isha, Witr, each 0 to 2147483647) into the book and saves FILE safely.
  telvaro-book owed FILE --clear
      Removes the prayers owed from the book and saves FILE safely.
</translation>
    </message>
    <message>
        <source>  telvaro-book backups DOSYA
      Defterin yedeklerini (her kaydetmede defterin bir önceki hâli) yeniden
      eskiye tek bir JSON dizisi olarak yazar: yol, zaman (UTC), gün ve işaret
      sayısı. Yedekler şifreyle okunur; şifresi başka olan ya da okunamayan
      yedekte gün ve işaret null&apos;dur, &quot;reason&quot; &quot;password&quot; ya da &quot;unreadable&quot;
      olur ve &quot;error&quot; nedenini söyler. UTF-8 olmayan bir yol baytı \udcXX
      olarak yazılır (XX baytın onaltılık değeri). Defter dosyasının var olması
      gerekmez.
</source>
        <translation>  telvaro-book backups FILE
      Prints the book&apos;s backups (the version each save replaced), newest first,
      as one JSON array: path, time (UTC), number of days and marks. Backups are
      read with the password; for one with another password or one that cannot
      be read, days and marks are null, &quot;reason&quot; is &quot;password&quot; or &quot;unreadable&quot;
      and &quot;error&quot; says why. A byte of a path that is not UTF-8 is written as
      \udcXX (XX the byte in hexadecimal). The book&apos;s file need not exist.
</translation>
    </message>
    <message>
        <source>  telvaro-book new DOSYA
      Boş bir defter oluşturur (yalnızca sahibi okuyup yazabilir: 0600). Şifre
      standart girdinin ilk satırıdır; uçbirimde iki kez sorulur. Var olan bir
      dosyanın üzerine yazmaz.
</source>
        <translation>  telvaro-book new FILE
      Creates an empty book (readable and writable by its owner only: 0600). The
      password is the first line of standard input; at a terminal it is asked for
      twice. Never overwrites an existing file.
</translation>
    </message>
    <message>
        <source>  telvaro-book password DOSYA
      Defterin şifresini değiştirir: önce şimdiki, sonra yeni şifre (bir boruda
      standart girdinin ilk iki satırı; uçbirimde yeni şifre iki kez sorulur).
      Şifre en çok 15 harftir ve Türkçe kod sayfasında yazılabilmelidir.
</source>
        <translation>  telvaro-book password FILE
      Changes the book&apos;s password: first the current, then the new one (two
      lines of standard input from a pipe; at a terminal the new one is asked for
      twice). A password has at most 15 letters, all of the Turkish code page.
</translation>
    </message>
    <message>
        <source>  telvaro-book initial DOSYA --set A,B,C,D,E,F
      Daha önceden kılınan namazları (ilk değerler; Sabah, Öğle, İkindi,
      Akşam, Yatsı, Vitir sırasıyla, her biri -2147483648 ile 2147483647
      arası) eskilerinin yerine yazar ve DOSYA&apos;yı güvenli biçimde kaydeder.
</source>
        <translation>  telvaro-book initial FILE --set A,B,C,D,E,F
      Replaces the prayers made up before the book was begun (the initial values;
      Fajr, Dhuhr, Asr, Maghrib, Isha, Witr, each -2147483648 to 2147483647) and
      saves FILE safely.
</translation>
    </message>
    <message>
        <source>  telvaro-book stats DOSYA [--today YYYY-AA-GG]
      İlerleme penceresinin sayılarını tek bir JSON nesnesi olarak yazar:
      &quot;today&quot;, borç (&quot;owed&quot;), kılınan (&quot;made_up&quot;: toplam sütunu), kalan
      (&quot;remaining&quot;), son 30 ve 365 günün işaretleri (&quot;last30&quot;, &quot;last365&quot;) ve
      bu hızlarla bitiş tarihleri (&quot;finish30&quot;, &quot;finish365&quot;; YYYY-AA-GG ya da
      null). Borcu olmayan defterde owed, remaining ve bitiş tarihleri null&apos;dur.
</source>
        <translation>  telvaro-book stats FILE [--today YYYY-MM-DD]
      Prints the figures of the progress window as one JSON object: &quot;today&quot;, the
      prayers owed (&quot;owed&quot;), made up (&quot;made_up&quot;: the total column), remaining
      (&quot;remaining&quot;), the marks of the last 30 and 365 days (&quot;last30&quot;,
      &quot;last365&quot;) and the finish dates at those paces (&quot;finish30&quot;, &quot;finish365&quot;;
      YYYY-MM-DD or null). For a book without prayers owed, owed, remaining and
      the finish dates are null.
</translation>
    </message>
    <message>
        <source>hatalı şifre</source>
        <translation>wrong password</translation>
    </message>
    <message>
        <source>şifre girilmedi</source>
        <translation>no password given</translation>
    </message>
    <message>
        <source>Yeni şifre: </source>
        <translation>New password: </translation>
    </message>
    <message>
        <source>Yeni şifre (tekrar): </source>
        <translation>New password (again): </translation>
    </message>
    <message>
        <source>yeni şifreler birbirini tutmuyor; defter değişmedi</source>
        <translation>the new passwords do not match; the book is unchanged</translation>
    </message>
    <message>
        <source>yeni şifre çok uzun: en çok %1 harf olabilir; defter değişmedi</source>
        <translation>the new password is too long: it may have at most %1 letters; the book is unchanged</translation>
    </message>
    <message>
        <source>yeni şifrede Türkçe kod sayfasında olmayan bir harf var; defter değişmedi</source>
        <translation>the new password has a letter the Turkish code page does not hold; the book is unchanged</translation>
    </message>
    <message>
        <source>%1 zaten var; new yeni bir defter yazar, var olanın üzerine yazmaz</source>
        <translation>%1 already exists; new writes a new book and never overwrites a file</translation>
    </message>
    <message>
        <source>geçersiz ilk değerler: %1 (virgülle ayrılmış, -2147483648 ile 2147483647 arası altı tam sayı bekleniyor)</source>
        <translation>invalid initial values: %1 (expected six whole numbers from -2147483648 to 2147483647, separated by commas)</translation>
    </message>
    <message>
        <source>initial için --set A,B,C,D,E,F verilmeli</source>
        <translation>initial needs --set A,B,C,D,E,F</translation>
    </message>
    <message>
        <source>%1 bir değer bekliyor</source>
        <translation>%1 needs a value</translation>
    </message>
    <message>
        <source>Kullanım: telvaro-book KOMUT DOSYA [SEÇENEK...]

%1  telvaro-book KOMUT --help   (ya da telvaro-book help KOMUT)
      Yalnızca o komutun yardımını yazar.
  telvaro-book --help
  telvaro-book --version

Şifre standart girdinin ilk satırından okunur (boş satır: boş şifre). Standart
girdi bir uçbirimse şifre ekrana yansıtılmadan sorulur. Şifre hiçbir zaman
yazdırılmaz.

Yardım ve iletiler ortamın dilindedir (TELVARO_LANG, LANGUAGE, LC_ALL,
LC_MESSAGES, LANG; Türkçe ya da İngilizce). Her ileti standart hataya
&quot;telvaro-book: &quot; ile başlayarak yazılır. Betikler iletileri değil, çıkış
durumunu ve standart çıktıyı okumalıdır: JSON ve CSV her dilde aynıdır.

Çıkış durumu:
  0   başarılı
  1   dosya okunamadı ya da yazılamadı (ileti standart hatada)
  2   şifre girilmedi, hatalı ya da yeni şifre kullanılamaz
  64  kullanım hatası
</source>
        <translation>Usage: telvaro-book COMMAND FILE [OPTION...]

%1  telvaro-book COMMAND --help   (or telvaro-book help COMMAND)
      Prints the help of that command alone.
  telvaro-book --help
  telvaro-book --version

The password is read from the first line of standard input (an empty line: the
empty password). When standard input is a terminal, the password is asked for
without echo. The password is never printed.

Help and messages come in the language of the environment (TELVARO_LANG,
LANGUAGE, LC_ALL, LC_MESSAGES, LANG; Turkish or English). Every message goes to
standard error and begins with &quot;telvaro-book: &quot;. Scripts should read the exit
status and standard output, not the messages: JSON and CSV are the same in every
language.

Exit status:
  0   success
  1   a file could not be read or written (the message is on standard error)
  2   the password was not given or is wrong, or the new one cannot be used
  64  usage error
</translation>
    </message>
    <message>
        <source>Kullanım:
%1
Çıkış durumu: 0 başarılı, 1 dosya hatası, 2 şifre, 64 kullanım hatası.
Bütün komutlar: telvaro-book --help
</source>
        <translation>Usage:
%1
Exit status: 0 success, 1 file error, 2 password, 64 usage error.
All commands: telvaro-book --help
</translation>
    </message>
    <message>
        <source>kaza borcu bilgisi okunamadı (dosyanın sonundaki borç bölümü bozuk ya da
eksik); defter borç bilgisi olmadan açıldı.</source>
        <translation>the prayers owed could not be read (the part at the end of the file that holds them is
damaged or cut short); the book was opened without them.</translation>
    </message>
    <message>
        <source>komut verilmedi</source>
        <translation>no command given</translation>
    </message>
    <message>
        <source>--set altı sayı bekliyor (A,B,C,D,E,F)</source>
        <translation>--set needs six numbers (A,B,C,D,E,F)</translation>
    </message>
    <message>
        <source>geçersiz borç: %1 (virgülle ayrılmış, 0 ile 2147483647 arası altı tam sayı bekleniyor)</source>
        <translation>invalid prayers owed: %1 (expected six whole numbers from 0 to 2147483647, separated by commas)</translation>
    </message>
    <message>
        <source>--today bir tarih bekliyor (YYYY-AA-GG)</source>
        <translation>--today needs a date (YYYY-MM-DD)</translation>
    </message>
    <message>
        <source>geçersiz tarih: %1 (YYYY-AA-GG bekleniyor)</source>
        <translation>invalid date: %1 (expected YYYY-MM-DD)</translation>
    </message>
    <message>
        <source>bilinmeyen seçenek: %1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>bilinmeyen komut: %1</source>
        <translation>unknown command: %1</translation>
    </message>
    <message>
        <source>copy bir girdi ve bir çıktı dosyası bekliyor</source>
        <translation>copy needs an input and an output file</translation>
    </message>
    <message>
        <source>%1 bir dosya bekliyor</source>
        <translation>%1 needs one file</translation>
    </message>
    <message>
        <source>export için biçim verilmedi (--csv)</source>
        <translation>export needs a format (--csv)</translation>
    </message>
    <message>
        <source>owed için --set ya da --clear seçeneklerinden biri verilmeli</source>
        <translation>owed needs one of --set and --clear</translation>
    </message>
    <message>
        <source>çıktı yazılamadı: %1</source>
        <translation>could not write the output: %1</translation>
    </message>
    <message>
        <source>bellek yetmedi.</source>
        <translation>out of memory.</translation>
    </message>
    <message>
        <source>beklenmeyen hata: %1</source>
        <translation>unexpected error: %1</translation>
    </message>
    <message>
        <source>Şifre: </source>
        <translation>Password: </translation>
    </message>
    <message>
        <source>Şifre satırı çok uzun: en çok %1 bayt okunur.</source>
        <translation>The password line is too long: at most %1 bytes are read.</translation>
    </message>
    <message>
        <source>bilinmeyen seçenek yok sayıldı: %1 (telvaro --help seçenekleri listeler)</source>
        <translation>unknown option ignored: %1 (telvaro --help lists the options)</translation>
    </message>
    <message>
        <source>ekran bulunamadı: Telvaro bir pencere programıdır ve bir masaüstü oturumunda çalışır
(DISPLAY ya da WAYLAND_DISPLAY ayarlı değil). telvaro --help ve --version ekransız
da çalışır; defterler için ekransız araç: telvaro-book.</source>
        <translation>no display found: Telvaro is a window program and runs in a desktop session
(neither DISPLAY nor WAYLAND_DISPLAY is set). telvaro --help and --version work
without one; the tool for books without a display is telvaro-book.</translation>
    </message>
    <message>
        <source>Birleştir</source>
        <translation>Merge</translation>
    </message>
    <message>
        <source>Şifre, ilk değerler ya da kaza borcu da diğer kopyadan alındı.</source>
        <translation>The password, initial values or owed prayers were also taken from the other copy.</translation>
    </message>
    <message>
        <source>İki kopyanın ortak bir önceki hâli bilinmediğinden iki kopyanın bütün işaretleri tutuldu.</source>
        <translation>The two copies&apos; common earlier version is not known, so every mark of both copies was kept.</translation>
    </message>
    <message>
        <source>Diğer kopyanın kaza borcu bölümü okunamadı; bu defterdeki olduğu gibi kaldı.</source>
        <translation>The owed prayers of the other copy could not be read; this book&apos;s were kept as they are.</translation>
    </message>
    <message>
        <source>Şifre</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>İlk değer: %1</source>
        <translation>Initial value: %1</translation>
    </message>
    <message>
        <source>Kaza borcu: %1</source>
        <translation>Owed prayers: %1</translation>
    </message>
    <message>
        <source>Kaza borcu</source>
        <translation>Owed prayers</translation>
    </message>
    <message>
        <source>Bölüm “%1”</source>
        <translation>Section “%1”</translation>
    </message>
    <message>
        <source>%1, %2 işareti</source>
        <translation>%1, the %2 mark</translation>
    </message>
    <message>
        <source>“%1” defterinin iki kopyası aynı şeyi farklı değiştirmiş:

%2
Bu farklar için hangisi kalsın? Geri kalan her şey yine birleştirilir.</source>
        <translation>Two copies of the book “%1” changed the same thing differently:

%2
Which one should stay for these differences? Everything else is merged all the same.</translation>
    </message>
    <message>
        <source>Benimkini Tut</source>
        <translation>Keep Mine</translation>
    </message>
    <message>
        <source>Diğerini Al</source>
        <translation>Take the Other</translation>
    </message>
    <message>
        <source>“%1” bir kayıt defteri olarak okunamadı (boş, yarım kalmış ya da başka türden bir dosya). Birleştirilmedi; hiçbir şey yazılmadı.</source>
        <translation>“%1” could not be read as a record book (empty, cut short, or another kind of file). Nothing was merged and nothing was written.</translation>
    </message>
    <message>
        <source>“%1” dosyasının şifresi bu defterinkinden farklı ve doğru şifre verilmedi. Birleştirilmedi; hiçbir şey yazılmadı.</source>
        <translation>The file “%1” has a password other than this book&apos;s, and the right one was not given. Nothing was merged and nothing was written.</translation>
    </message>
    <message>
        <source>“%1” dosyası kaydedilirken başka bir program tarafından tekrar tekrar değiştirildi. Kaydedilmedi; değişiklikleriniz bellekte duruyor. Biraz sonra yeniden deneyin.</source>
        <translation>Another program kept changing the file “%1” while it was being saved. It was not saved; your changes are still in memory. Try again in a moment.</translation>
    </message>
    <message>
        <source>“%1” birleştirildi, ancak yedeklere alınamadığı için olduğu yerde bırakıldı.</source>
        <translation>“%1” was merged, but it could not be put among the backups, so it was left where it is.</translation>
    </message>
    <message>
        <source>  telvaro-book mark DOSYA --date YYYY-AA-GG|--today [--set VAKİTLER] [--clear VAKİTLER]
      O günün verilen vakitlerini (virgülle ayrılmış: Sabah,Öğle,İkindi,Akşam,
      Yatsı,Vitir; kaza orucu için Oruç) işaretler ya da işaretlerini kaldırır ve
      DOSYA&apos;yı güvenli biçimde kaydeder. Gün zaten öyleyse hiçbir şey yazılmaz.
</source>
        <translation>  telvaro-book mark FILE --date YYYY-MM-DD|--today [--set SLOTS] [--clear SLOTS]
      Marks or unmarks the given prayers of that day (separated by commas:
      Sabah,Öğle,İkindi,Akşam,Yatsı,Vitir; Oruç for a make-up fast) and saves
      FILE safely. Nothing is written when the day already stands so.
</translation>
    </message>
    <message>
        <source>  telvaro-book merge DOSYA KOPYA... [--base TABAN]
      Defterin başka kopyalarını (eşitleme programlarının çakışma kopyaları gibi)
      deftere birleştirir ve DOSYA&apos;yı güvenli biçimde kaydeder. TABAN, iki
      kopyanın ortak önceki hâlidir: verilirse bir tarafta değişen her şey alınır;
      verilmezse iki taraftaki bütün işaretler tutulur. İki kopya aynı şeyi farklı
      değiştirmişse hiçbir şey yazılmaz, çıkış durumu 1&apos;dir ve farklar standart
      hataya yazılır. Şifresi farklı bir kopyanın şifresi sonraki satırdan okunur.
      Defteri yazan her komut, kaydederken dosyanın okunduğundan beri değişip
      değişmediğine bakar; değişmişse öbür programın yazdıklarını önce birleştirir.
</source>
        <translation>  telvaro-book merge FILE COPY... [--base BASE]
      Merges other copies of the book (such as a sync program&apos;s conflict copies)
      into the book and saves FILE safely. BASE is the two copies&apos; common earlier
      version: when given, whatever changed on one side is taken; without it,
      every mark of both sides is kept. When two copies changed the same thing
      differently, nothing is written, the exit status is 1 and the differences
      go to standard error. The password of a copy with another password is read
      from the next line. Every command that writes a book checks at its save
      whether the file changed since it was read, and merges in first what the
      other program wrote.
</translation>
    </message>
    <message>
        <source>bu defter Telvaro&apos;nun daha yeni bir sürümüyle yazılmış; okunamayan ek
bilgileri olduğu gibi korunur, ama &apos;owed&apos; ile borç girilirse yerlerini bu sürümünkiler alır.</source>
        <translation>this book was written by a newer version of Telvaro; the extra information
it cannot read is kept as it is, but prayers owed given with &apos;owed&apos; take the place of that version&apos;s.</translation>
    </message>
    <message>
        <source>“%1” zaten var. Değiştirmek istiyor musunuz?

Şimdiki hâli yedeklere konur.</source>
        <translation>“%1” already exists. Do you want to replace it?

Its present version goes into the backups.</translation>
    </message>
    <message>
        <source>merge bir defter ve en az bir kopya bekliyor</source>
        <translation>merge needs a book and at least one copy</translation>
    </message>
    <message>
        <source>--base bir dosya bekliyor</source>
        <translation>--base needs a file</translation>
    </message>
    <message>
        <source>mark için --date YYYY-AA-GG ya da --today verilmeli</source>
        <translation>mark needs --date YYYY-MM-DD or --today</translation>
    </message>
    <message>
        <source>mark için --set ya da --clear ile en az bir vakit verilmeli</source>
        <translation>mark needs at least one prayer with --set or --clear</translation>
    </message>
    <message>
        <source>geçersiz işaret listesi: %1 (virgülle ayrılmış Sabah, Öğle, İkindi, Akşam, Yatsı, Vitir, Oruç bekleniyor)</source>
        <translation>invalid list of marks: %1 (expected Sabah, Öğle, İkindi, Akşam, Yatsı, Vitir, Oruç, separated by commas)</translation>
    </message>
    <message>
        <source>%1 hem --set hem --clear ile verildi</source>
        <translation>%1 was given with both --set and --clear</translation>
    </message>
    <message>
        <source>%1: iki kopya aynı şeyi farklı değiştirmiş; hiçbir şey yazılmadı:
%2</source>
        <translation>%1: two copies changed the same thing differently; nothing was written:
%2</translation>
    </message>
    <message>
        <source>“%1” dosyasının bir kaydı yarıda kesilmiş: dosya yerinde yazılırken program durdu. Dosyada eski ve yeni kayıtlar karışmış olabilir.

Kaydın başlamasından önceki hâlinin tam bir kopyası şurada duruyor:
%2
“Dosyayı Koru”: dosya bulunduğu gibi açılır. “Kopyayı Geri Yükle”: dosya kaydın başlamasından önceki hâline döner, şimdiki hâli yedeklenir. İkisinde de kopya yedekler arasına alınır ve buradan kaldırılır. “Daha Sonra”: hiçbir şey değişmez, bir sonraki açılışta yeniden sorulur.</source>
        <translation>A save of “%1” was cut short: the program stopped while writing the file in place. The file may mix old and new records.

A full copy of it from before that save is here:
%2
“Keep the File”: the file opens as it is. “Restore the Copy”: the file goes back to what it was before that save, and its present version is backed up. Either way the copy goes into the backups and is removed from here. “Later”: nothing changes, and you are asked again at the next opening.</translation>
    </message>
    <message>
        <source>Dosyayı Koru</source>
        <translation>Keep the File</translation>
    </message>
    <message>
        <source>Kopyayı Geri Yükle</source>
        <translation>Restore the Copy</translation>
    </message>
    <message>
        <source>“%1” dosyasının kopyası okunamadı; dosyaya da kopyaya da dokunulmadı:
%2</source>
        <translation>The copy of “%1” could not be read; neither the file nor the copy was touched:
%2</translation>
    </message>
    <message>
        <source>Kopya yedeklere alınamadı, bu yüzden yerinde bırakıldı:
%1
%2</source>
        <translation>The copy could not be put among the backups, so it was left where it is:
%1
%2</translation>
    </message>
    <message>
        <source>Kurtarma kaydı okunamadı: %2
(%1)

İçindeki değişiklikler geri getirilemiyor. Kurtarma kaydı silinsin mi?

Hayır derseniz dosyası yerinde kalır ve bir sonraki başlangıçta yeniden sorulur.</source>
        <translation>The recovery journal could not be read: %2
(%1)

The changes in it cannot be brought back. Remove the recovery journal?

If you answer No, its file stays where it is and you are asked again at the next start.</translation>
    </message>
    <message>
        <source>dosya yarıda kesilmiş; kaydedilmemiş değişikliklerin ancak bir kısmı yazılabilmiş.</source>
        <translation>the file was cut short; only part of the unsaved changes had been written.</translation>
    </message>
    <message>
        <source>dosya bozuk; bir kurtarma kaydında olması gerekenleri tutmuyor.</source>
        <translation>the file is damaged; it does not hold what a recovery journal should.</translation>
    </message>
    <message>
        <source>yeni şifreler birbirini tutmuyor; defter oluşturulmadı</source>
        <translation>the new passwords do not match; no book was created</translation>
    </message>
    <message>
        <source>yeni şifre çok uzun: en çok %1 harf olabilir; defter oluşturulmadı</source>
        <translation>the new password is too long: it may have at most %1 letters; no book was created</translation>
    </message>
    <message>
        <source>yeni şifrede Türkçe kod sayfasında olmayan bir harf var; defter oluşturulmadı</source>
        <translation>the new password has a letter the Turkish code page does not hold; no book was created</translation>
    </message>
    <message>
        <source>Diğer kopyadan %1 ve %2 alındı.</source>
        <translation>Took %1 and %2 from the other copy.</translation>
    </message>
    <message numerus="yes">
        <source>Diğer kopyada kaldırılan %n işaret burada da kaldırıldı.</source>
        <translation>
            <numerusform>%n mark removed in the other copy was removed here too.</numerusform>
            <numerusform>%n marks removed in the other copy were removed here too.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n gün</source>
        <translation>
            <numerusform>%n day</numerusform>
            <numerusform>%n days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n işaret</source>
        <translation>
            <numerusform>%n mark</numerusform>
            <numerusform>%n marks</numerusform>
        </translation>
    </message>
    <message>
        <source>Gün: şimdi %1, yedekte %2. Şimdiki defterden %3 gider, %4 geri gelir.</source>
        <translation>Days: %1 now, %2 in the backup. %3 of the book now would go, %4 would come back.</translation>
    </message>
    <message>
        <source>İşaret: şimdi %1, yedekte %2. Şimdiki defterden %3 gider, %4 geri gelir.</source>
        <translation>Marks: %1 now, %2 in the backup. %3 of the book now would go, %4 would come back.</translation>
    </message>
    <message numerus="yes">
        <source>“%1” defterinin yanında eşitleme programlarının bıraktığı %n çakışma kopyası bulundu:

%2
Bunlar deftere birleştirilsin mi? Birleştirilen her kopya önce defterin yedeklerine alınır, sonra bu klasörden kaldırılır.</source>
        <translation>
            <numerusform>Beside the book “%1”, a sync program left %n conflict copy:

%2
Merge it into the book? The merged copy is first put among the book&apos;s backups, then removed from this folder.</numerusform>
            <numerusform>Beside the book “%1”, sync programs left %n conflict copies:

%2
Merge them into the book? Each merged copy is first put among the book&apos;s backups, then removed from this folder.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Kurtarılan değişiklikler ile “%1” dosyasının şimdiki hâli %n yerde farklı değiştirilmiş. Bu yerlerde hangisi kalsın?</source>
        <translation>
            <numerusform>The recovered changes and “%1” as it is now changed %n place in different ways. Which should stay there?</numerusform>
            <numerusform>The recovered changes and “%1” as it is now changed %n places in different ways. Which should stay there?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n gün)</source>
        <translation>
            <numerusform>%1 (%n day)</numerusform>
            <numerusform>%1 (%n days)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 ile %2 arası %3 (bitiş günü sayılmaz) − sayılmayan %4 − namazın borç olmadığı %5 = %6; her vakit için %7.</source>
        <translation>%1 to %2: %3 (the end day not counted) − %4 left out − %5 on which prayer is not owed = %6; %7 of each.</translation>
    </message>
    <message numerus="yes">
        <source>%n namaz</source>
        <translation>
            <numerusform>%n prayer</numerusform>
            <numerusform>%n prayers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n ay</source>
        <translation>
            <numerusform>%n month</numerusform>
            <numerusform>%n months</numerusform>
        </translation>
    </message>
    <message>
        <source>Dönemler: %1 (hesap aralığı dışında kalan %2 sayılmadı). Ortalama: %3 × %4 gün + artan %5 × %4 / 30 = %6 (aşağı yuvarlanır). Toplam %7; beş vakit ve vitirden düşülür, oruçtan düşülmez.</source>
        <translation>Periods: %1 (%2 outside the span not counted). Average: %3 × %4 days + %5 left over × %4 / 30 = %6 (rounded down). In all %7, taken off the five prayers and Witr, not off the fasts.</translation>
    </message>
    <message numerus="yes">
        <source>Başlangıç ile oruçlara düzenli başladığınız gün arasındaki her Ramazan (o gün sayılmaz): aralıktaki günler − tutulanlar; toplam %n gün. Hayız ve nifas günleri oruçtan düşülmez.</source>
        <translation>
            <numerusform>Every Ramadan from the start up to the day regular fasting began (that day not counted): its days in the span less those fasted; %n day in all. Days of menstruation and postnatal bleeding are not taken off the fasts.</numerusform>
            <numerusform>Every Ramadan from the start up to the day regular fasting began (that day not counted): its days in the span less those fasted; %n days in all. Days of menstruation and postnatal bleeding are not taken off the fasts.</numerusform>
        </translation>
    </message>
</context>
</TS>
