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
        <source>Defter her kaydedildiğinde bir önceki hâli burada saklanır: son 7 günün hepsi, 3 aya dek haftada bir, bir yıla dek ayda bir, daha eskiler yılda bir.</source>
        <translation>Each time the book is saved, the version it replaces is kept here: every one from the last 7 days, one a week up to 3 months, one a month up to a year, and one a year before that.</translation>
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
        <source>Yedek geri yüklendi. Defter kaydedilmemiş olarak işaretlendi: Kaydet ile kendi dosyasına yazılır, dosyanın şimdiki hâli de yedeklenir.</source>
        <translation>The backup has been restored. The book is marked as unsaved: Save writes it to its own file, and the file as it is now is backed up too.</translation>
    </message>
    <message>
        <source>Yedek okunamadı (%1):
%2</source>
        <translation>The backup could not be read (%1):
%2</translation>
    </message>
    <message>
        <source>Yedeğin şifresi girilmedi ya da hatalı; geri yükleme yapılmadı.</source>
        <translation>The backup's password was not given or is wrong; nothing was restored.</translation>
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
        <source>Yaygın uygulama: ergenlik yaşı hicrî (kamerî) yılla sayılır; kızlarda 9, erkeklerde
12 yaş alt sınırdır, hiçbir belirti görülmediyse 15 yaş esas alınır.</source>
        <translation>Common practice: the age of maturity is counted in Hijri (lunar) years; the lower
limit is 9 for girls and 12 for boys, and 15 where no signs were seen.</translation>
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
The book's days opened as usual. You can enter the prayers owed again with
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
        <source>&amp;Durum</source>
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
        <source>Hicrî tarihler hesapla bulunan (tablolu) takvime göredir. Ayın hilalin görülmesiyle
başladığı gün bundan bir iki gün farklı olabilir. Burada %1 ayının ilk gününü
kaydırabilirsiniz; düzeltme yalnız bu ay içindir ve bu bilgisayardaki profilinizde
saklanır.</source>
        <translation>Hijri dates follow the tabular (computed) calendar. A month begun by sighting the new
moon may start a day or two apart. Here you can move the first day of %1;
the correction is for this month only and is kept in your profile on this
computer.</translation>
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
        <source>Kaza orucu tutuldu</source>
        <translation>Make-up fast kept</translation>
    </message>
    <message>
        <source>Hanefî mezhebindeki görüşe göre kaza borcu altı vakit namaz ya da daha fazla olduğu için kazaları sırayla (tertiple) kılmanız gerekmez.</source>
        <translation>As the Hanafi school holds, since six or more prayers are owed you need not make them up in order (tertip).</translation>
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
        <source>%1 ile %2 arası %3 gün (bitiş günü sayılmaz) − sayılmayan %4 gün − namazın borç olmadığı %5 gün = %6 gün; her vakit için %6 namaz.</source>
        <translation>%1 to %2: %3 days (the end day not counted) − %4 days left out − %5 days on which prayer is not owed = %6 days; %6 prayers of each.</translation>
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
        <source>Dönemler: %1 gün (hesap aralığı dışında kalan %2 gün sayılmadı). Ortalama: %3 ay × %4 gün + artan %5 gün × %4 / 30 = %6 gün (aşağı yuvarlanır). Toplam %7 gün; beş vakit ve vitirden düşülür, oruçtan düşülmez.</source>
        <translation>Periods: %1 days (%2 days outside the span not counted). Average: %3 months × %4 days + %5 days left over × %4 / 30 = %6 days (rounded down). In all %7 days, taken off the five prayers and Witr, not off the fasts.</translation>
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
        <source>Başlangıç ile bu gün arasındaki her Ramazan: aralıktaki günler − tutulanlar; toplam %1 gün. Hayız ve nifas günleri oruçtan düşülmez.</source>
        <translation>Every Ramadan from the start to that day: its days in the span less those fasted; %1 days in all. Days of menstruation and postnatal bleeding are not taken off the fasts.</translation>
    </message>
    <message>
        <source>Oruç borcu eksi bir sayı olamaz.</source>
        <translation>The fasts owed cannot be a negative number.</translation>
    </message>
    <message>
        <source>Hesabın varsayımları (hepsi değiştirilebilir): namaz ergenlik gününden itibaren borçtur; ergenlik yaşı, yaygın uygulamaya göre hicrî yılla kızlarda 9, erkeklerde 12&apos;dir (belirti görülmediyse 15: yaşı elle yazın) ya da kendi tarihinizdir; her gün altı vakit (vitir dahil) borç yazılır; hayız ve nifas günlerinde namaz borç olmaz, bu günlerin Ramazan&apos;a denk gelenleri oruç olarak borçtur; Ramazan&apos;ın gün sayısı hicrî takvimden alınır, her yıl için 29 ya da 30 olarak düzeltilebilir. Hangi görüşün size uyduğunu bir din görevlisine danışın.</source>
        <translation>The calculation assumes (all can be changed): prayer is owed from the day of majority; majority, as commonly practised, is 9 lunar years for girls and 12 for boys (15 without signs: type the age) or a date of your own; six prayers (Witr included) are owed each day; prayer is not owed on days of menstruation and postnatal bleeding, while those falling in Ramadan are owed as fasts; a Ramadan&apos;s length comes from the Hijri calendar and can be set to 29 or 30 for each year. Ask a religious scholar which view applies to you.</translation>
    </message>
</context>
</TS>
