! One state from the command line: the words of a keyword request, as
!
!   state flag=6 P=1 h=2900
!
! prints one line "name value" per field of the answer (numbers as C's %.9g
! writes them), then the saturation temperature at atmospheric pressure. A
! refused request exits with status 1 and the library's reason on standard
! error. Built against the installed package with
!
!   F=$(pkg-config --variable=prefix h2oprops-c)/share/h2oprops/fortran
!   gfortran $F/h2oprops.f90 state.f90 $(pkg-config --libs h2oprops-c) -o state
program state
    use, intrinsic :: iso_fortran_env, only: error_unit
    use h2oprops
    implicit none
    integer :: status

    ! The work is a procedure's, so that its texts are freed on return.
    call answer(status)
    if (status /= 0) stop 1, quiet=.true.

contains

    subroutine answer(exit_status)
        integer, intent(out) :: exit_status
        type(h2o_state) :: s
        character(:), allocatable :: request, name
        character(1024) :: word
        character(512) :: errmsg
        logical :: is_number
        integer :: i, status

        exit_status = 0
        request = ''
        do i = 1, command_argument_count()
            call get_command_argument(i, word)
            request = request//' '//trim(word)
        end do

        call h2o_request(s, request, stat=status, errmsg=errmsg)
        if (status == H2O_EREFUSED) then
            write (error_unit, '(a)') trim(errmsg)
            exit_status = 1
            return
        end if

        i = 1
        do
            call h2o_field_name(i, name, is_number, status)
            if (status /= H2O_OK) exit
            if (is_number) then
                write (*, '(a)') name//' '//g9(s%value(name))
            else
                write (*, '(a)') name//' '//s%text(name)
            end if
            i = i + 1
        end do
        write (*, '(a)') 'TSAT(0.101325) '//g9(TSAT(0.101325d0))
    end subroutine answer


    ! A number as C's printf("%.9g") writes it: 9 significant digits, without
    ! trailing zeros, in exponent form below 1e-4 and from 1e9 on.
    function g9(x) result(text)
        use, intrinsic :: ieee_arithmetic, only: ieee_is_nan
        double precision, intent(in) :: x
        character(:), allocatable :: text
        character(32) :: buffer, digits
        integer :: exponent
        if (ieee_is_nan(x)) then
            text = merge('-nan', 'nan ', sign(1d0, x) < 0)
            text = trim(text)
            return
        end if
        if (abs(x) > huge(x)) then
            text = merge('-inf', 'inf ', x < 0)
            text = trim(text)
            return
        end if
        if (.not. abs(x) > 0) then
            text = merge('-0', '0 ', sign(1d0, x) < 0)
            text = trim(text)
            return
        end if
        ! The rounded digits and their decimal exponent: d.dddddddd E+xxx
        write (buffer, '(es20.8e3)') x
        buffer = adjustl(buffer)
        read (buffer(index(buffer, 'E') + 1:), *) exponent
        if (exponent < -4 .or. exponent >= 9) then
            digits = strip(buffer(1:index(buffer, 'E') - 1))
            write (buffer, '(a,"e",sp,i3.2)') trim(digits), exponent
            text = trim(adjustl(buffer))
        else
            write (buffer, '(f32.' // itoa(8 - exponent) // ')') x
            text = strip(trim(adjustl(buffer)))
        end if
    end function g9

    ! Without the trailing zeros of a fraction, and without a bare point.
    function strip(number) result(text)
        character(*), intent(in) :: number
        character(:), allocatable :: text
        integer :: n
        text = number
        if (index(text, '.') == 0) return
        n = len(text)
        do while (text(n:n) == '0')
            n = n - 1
        end do
        if (text(n:n) == '.') n = n - 1
        text = text(1:n)
    end function strip

    function itoa(n) result(text)
        integer, intent(in) :: n
        character(:), allocatable :: text
        character(12) :: buffer
        write (buffer, '(i0)') n
        text = trim(buffer)
    end function itoa

end program state
